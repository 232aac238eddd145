// The subtitle item: its name from the text, its size and the fold it is
// opened at, the scrolling effect's parameters, pictures handed to the core
// only when new or asked for, and settings that enlarge (never shrink) the
// rectangles of the program files that show it.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvMediaTypeRegistry.h"
#include "media/OvSubtitleMediaItem.h"

#include "interfaces/MemoryImageRequest.h"
#include "invoker/InvokerHelper.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

class DisplayLoader : public RecordingPlayerLoader
{
public:
    QSize displaySize() override { return QSize(1920, 1080); }
};

// A rectangle of a given size that keeps the scrolling parameters it gets.
class SizedRect : public RecordingRect
{
public:
    QSize size() const override { return present; }
    void refitToSize(int width, int height) override
    {
        RecordingRect::refitToSize(width, height);
        present = QSize(width, height);
    }
    void applyScrollText(const OvScrollTextParams &params) override { scroll.push_back(params); }

    QSize present;
    std::vector<OvScrollTextParams> scroll;
};

class SubtitleFileItem : public OvProgramSingleFileItem
{
public:
    explicit SubtitleFileItem(OvCoreMediaCreator *media, const QSize &size)
    {
        rect.present = size;
        addRenderRect(&rect);
        m_core = createCore(media, 0);
    }
    ~SubtitleFileItem() override { releaseAll(); }
    IOrvaneRenderObject *core() const override { return m_core; }
    void setName(const QString &name) override { names.append(name); }
    bool isSized() const override { return true; }
    void setSized(bool) override {}
    void setMediaSize(int width, int height) override { mediaSize = QSize(width, height); }

    SizedRect rect;
    QStringList names;
    QSize mediaSize;

private:
    IOrvaneRenderObject *m_core = nullptr;
};

st_SubtitleMediaStru subtitle(const QString &text)
{
    st_SubtitleMediaStru record;
    record.resourceid = QStringLiteral("{sub}");
    record.text = text;
    record.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    return record;
}

struct SubtitleTest : PlayerLoaderTest<DisplayLoader>
{
};

} // namespace

TEST_F(SubtitleTest, NameIsCutFromTheTextAtTwentyFiveThenTwentyFour)
{
    const QString text = QStringLiteral("abcdefghij  klmnopqrstuvwxyz0123");
    OvSubtitleMediaItem item(QStringLiteral("{sub}"), subtitle(text));
    const QString simplified = text.simplified();
    EXPECT_EQ(item.name(), simplified.left(25) + QStringLiteral("..."));
    QSignalSpy renamed(&item, &OvMediaItemBase::nameChanged);
    item.setParams(item.subtitleRecord());
    EXPECT_EQ(item.name(), simplified.left(24) + QStringLiteral("..."));
    EXPECT_EQ(renamed.count(), 1);

    OvSubtitleMediaItem shortName(QStringLiteral("{s2}"), subtitle(QStringLiteral("  two\nwords ")));
    EXPECT_EQ(shortName.name(), QStringLiteral("two words"));
    EXPECT_EQ(shortName.typeId(), QStringLiteral("ovmedia/subtitle"));
}

TEST_F(SubtitleTest, AreaFollowsTheTextPictureInModeZero)
{
    OvSubtitleMediaItem item(QStringLiteral("{sub}"), subtitle(QStringLiteral("Standing text")));
    const QSize text = item.textMaker()->textSize();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(QSize(item.subtitleRecord().areaWidth, item.subtitleRecord().areaHeight), text);
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), text);

    st_SubtitleMediaStru fixed = subtitle(QStringLiteral("Fixed"));
    fixed.displayMode = 1;
    fixed.areaWidth = 1280;
    fixed.areaHeight = 120;
    OvSubtitleMediaItem area(QStringLiteral("{area}"), fixed);
    EXPECT_EQ(QSize(area.record()->width, area.record()->height), QSize(1280, 120));
}

TEST_F(SubtitleTest, OpensFoldedAtTheDisplayWidth)
{
    OvSubtitleMediaItem narrow(QStringLiteral("{n}"), subtitle(QStringLiteral("narrow")));
    SubtitleFileItem shown(&narrow, QSize(100, 100));
    ASSERT_EQ(loader.recorder.made.size(), 1);
    const QSize text = narrow.textMaker()->textSize();
    EXPECT_TRUE(loader.recorder.made[0]->calls.contains(
        QStringLiteral("OpenMemoryImage(narrow,%1,%2,1,0)").arg(text.width()).arg(text.height())))
        << loader.recorder.made[0]->calls.join(QLatin1Char(' ')).toStdString();

    st_SubtitleMediaStru wide = subtitle(QString(500, QLatin1Char('m')));
    OvSubtitleMediaItem long_(QStringLiteral("{w}"), wide);
    const QSize longText = long_.textMaker()->textSize();
    ASSERT_GT(longText.width(), 1920 * 2);
    SubtitleFileItem shownLong(&long_, QSize(100, 100));
    const int strips = (longText.width() + 1919) / 1920;
    EXPECT_TRUE(loader.recorder.made[1]->calls.join(QLatin1Char(' ')).contains(
        QStringLiteral(",1920,%1,1,0)").arg(strips * longText.height())));
}

TEST_F(SubtitleTest, PicturesGoToTheCoreOnlyWhenNewOrAskedFor)
{
    OvSubtitleMediaItem item(QStringLiteral("{sub}"), subtitle(QStringLiteral("push me")));
    SubtitleFileItem shown(&item, QSize(100, 100));
    item.setInitState(IS_Ready);
    const auto request = [&](bool wanted) {
        MemoryImageRequest asked{};
        asked.fullPictureWanted = wanted ? 1 : 0;
        item.pushImage(shown.core(), &asked);
        return asked;
    };
    MemoryImageRequest first = request(false);
    ASSERT_NE(first.data, nullptr);
    EXPECT_EQ(QSize(first.width, first.height), item.textMaker()->textSize());
    EXPECT_EQ(first.stride, first.width * 4);
    EXPECT_EQ(request(false).data, nullptr);
    EXPECT_NE(request(true).data, nullptr);
    item.setParams(subtitle(QStringLiteral("changed text")));
    const MemoryImageRequest changed = request(false);
    ASSERT_NE(changed.data, nullptr);
    EXPECT_EQ(changed.width, item.textMaker()->textSize().width());

    item.setInitState(IS_Failed);
    const MemoryImageRequest failed = request(false);
    EXPECT_EQ(QSize(failed.width, failed.height), OvCoreImageMediaItemBase::failurePicture().size());
}

TEST_F(SubtitleTest, ScrollParametersInTheirOrderWithFoldAndAlignmentCodes)
{
    st_SubtitleMediaStru record = subtitle(QStringLiteral("scroll"));
    record.displayMode = 1;
    record.fold = true;
    record.align = Qt::AlignHCenter;
    record.valign = Qt::AlignBottom;
    record.scrollSpeed = 4;
    record.scrollDirection = 2;
    record.scrollSpace = 30;
    record.isCircleScreen = true;
    record.bkColor = QColor(1, 2, 3, 255);
    struct Case
    {
        QSize area;
        int foldSize;
        QSize destination;
    } cases[] = {
        {{7680, 100}, 3840, {3840, 200}},
        {{1920, 8000}, 4000, {3840, 4000}},
        {{1920, 100}, 3840, {1920, 100}},
    };
    for (const Case &c : cases) {
        record.areaWidth = c.area.width();
        record.areaHeight = c.area.height();
        record.foldSize = c.foldSize;
        OvSubtitleMediaItem item(QStringLiteral("{sub}"), record);
        const OvScrollTextParams params = item.scrollParams();
        EXPECT_EQ(params.destination, c.destination) << c.area.width();
        QStringList names;
        for (const auto &value : params.values)
            names.append(value.name);
        EXPECT_EQ(names, QStringList({"dstTexBackColor", "speed", "srcTexTotalWidth", "srcTexPerHeight",
                                      "dstTexPerHeight", "dstTexTotalWidth", "horAlignment", "verAlignment",
                                      "scrollType", "srcTexInterval", "circularScreen"}));
        EXPECT_EQ(params.values[0].kind, 5);
        EXPECT_EQ(params.valueOf("dstTexBackColor"), qint64(0xff010203u));
        EXPECT_EQ(params.valueOf("horAlignment"), 2);
        EXPECT_EQ(params.valueOf("verAlignment"), 3);
        EXPECT_EQ(params.valueOf("dstTexTotalWidth"), c.area.width());
        EXPECT_EQ(params.valueOf("dstTexPerHeight"), c.area.height());
        EXPECT_EQ(params.valueOf("srcTexTotalWidth"), item.textMaker()->textSize().width());
        EXPECT_EQ(params.valueOf("scrollType"), 2);
        EXPECT_EQ(params.valueOf("srcTexInterval"), 30);
        EXPECT_EQ(params.valueOf("circularScreen"), 1);
        EXPECT_TRUE(item.isScrolling());
    }
    const int flags[][2] = {{Qt::AlignLeft, 1}, {Qt::AlignHCenter, 2}, {Qt::AlignRight, 3}, {Qt::AlignTop, 1},
                            {Qt::AlignVCenter, 2}, {Qt::AlignBottom, 3}, {Qt::AlignCenter, 0}, {0, 0}};
    for (const auto &flag : flags)
        EXPECT_EQ(OvSubtitleMediaItem::alignmentCode(flag[0]), flag[1]) << flag[0];
}

TEST_F(SubtitleTest, LargerAreaEnlargesSmallerRectanglesAndNeverShrinks)
{
    st_SubtitleMediaStru record = subtitle(QStringLiteral("area"));
    record.displayMode = 1;
    record.areaWidth = 800;
    record.areaHeight = 100;
    OvSubtitleMediaItem item(QStringLiteral("{sub}"), record);
    SubtitleFileItem small(&item, QSize(400, 50));
    SubtitleFileItem large(&item, QSize(4000, 500));
    record.areaWidth = 1600;
    record.areaHeight = 200;
    item.setParams(record);
    ASSERT_EQ(small.rect.refits.size(), 1u);
    EXPECT_EQ(small.rect.refits[0], QSize(1600, 200));
    EXPECT_TRUE(large.rect.refits.empty());
    EXPECT_EQ(small.mediaSize, QSize(1600, 200));
    ASSERT_EQ(large.rect.scroll.size(), 1u);
    EXPECT_EQ(large.rect.scroll[0].valueOf("dstTexTotalWidth"), 1600);
    EXPECT_EQ(small.names.back(), item.name());
    EXPECT_TRUE(item.isDirty());
}

TEST_F(SubtitleTest, MadeFromItsPackAndAnEqualPackChangesNothing)
{
    st_SubtitleMediaStru record = subtitle(QStringLiteral("from a pack"));
    record.name = QStringLiteral("lobby");
    record.frontColor = QColor(10, 200, 30);
    OvDataPack pack;
    record.pack(pack);
    std::unique_ptr<OvMediaItemBase> made(
        OvMediaTypeRegistry::instance()->createFromPack(MT_Subtitle, throughXml(pack)));
    auto *item = dynamic_cast<OvSubtitleMediaItem *>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), QStringLiteral("lobby"));
    EXPECT_EQ(item->safeId(), QStringLiteral("{sub}"));
    EXPECT_EQ(item->subtitleRecord().frontColor, QColor(10, 200, 30));

    OvDataPack own;
    item->toPack(own);
    QSignalSpy renamed(item, &OvMediaItemBase::nameChanged);
    item->updateFromPack(throughXml(own));
    EXPECT_EQ(renamed.count(), 0);

    record.text = QStringLiteral("another text");
    OvDataPack other;
    record.pack(other);
    item->updateFromPack(throughXml(other));
    EXPECT_EQ(item->subtitleRecord().text, QStringLiteral("another text"));
    EXPECT_EQ(item->name(), QStringLiteral("another text"));
}

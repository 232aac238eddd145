// The media item base: kinds and their texts, naming, packing with split
// parts, reactions to the play states of its cores, sizes pushed to program
// file items, and the pictures shown for its states.
#include "MediaTestSupport.h"

#include "media/OvCoreEventRecord.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"
#include "media/st_SubtitleMediaStru.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Its own namespace: the program compiles its files in batches, where LiveItem names another file's helper too.
namespace MediaItemBaseCases {

using namespace MediaTest;

namespace {

struct MediaItemBaseTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir settings;
        OvConfiger::setDefaultRegRoot(settings.path());
    }
    void TearDown() override
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("CanvasPreviewMode"), 0);
        OvMediaManager::install(nullptr);
    }

    // Posts a play state to the item as the player binding does.
    static void postState(OvMediaItemBase &item, IOrvaneRenderObject *core, int state)
    {
        OvMsgEngine::instance()->sendMessageTo(OvMediaMessage::CoreState, OvCoreStatePayload(core, state), &item,
                                               true);
        QCoreApplication::sendPostedEvents();
    }
};

// Appends what it receives, in order, to a shared trace.
class TraceReceiver : public QObject
{
public:
    TraceReceiver(int id, QStringList *trace)
        : m_trace(trace)
    {
        OvMsgEngine::instance()->subscribe(this, id);
    }
    ~TraceReceiver() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override { m_trace->append(QStringLiteral("bus %1").arg(int(event->type()))); }

private:
    QStringList *m_trace;
};

// A media manager that knows a fixed list of items.
class ListingManager : public OvMediaManager
{
public:
    QList<OvMediaItemBase *> items;
    QList<OvMediaItemBase *> mediaItemsOfType(int mask) const override
    {
        QList<OvMediaItemBase *> found;
        for (OvMediaItemBase *item : items)
            if (item->mediaType() & mask)
                found.append(item);
        return found;
    }
};

class PlayList : public PlainItem
{
public:
    using PlainItem::PlainItem;
    QStringList entries;
    bool holdsEntry(const QString &guid) const override { return entries.contains(guid); }
};

// An item that carries a placement.
class LiveItem : public PlainItem
{
public:
    using PlainItem::PlainItem;
    using PlainItem::setPlacement;
};

} // namespace

TEST_F(MediaItemBaseTest, TypeNamesOfTheKinds)
{
    struct Case
    {
        int type;
        QString name;
    };
    const Case cases[] = {
        {0x200, "调试工具"},  {0x10, "字幕文件"},   {0x800000, "未知类型"}, {0x4000000, ""},
        {0x2000000, "未知类型"}, {0x40000000, "未知类型"}, {0, "无效文件"},       {0x1, "视频文件"},
        {0x10000, "资源快捷入口"}, {0x400000, "正计时"},     {0x12345, "未知类型"},
    };
    for (const Case &c : cases) {
        PlainItem item(c.type, QStringLiteral("{type-name-%1}").arg(c.type));
        EXPECT_EQ(item.typeName(), c.name) << std::hex << c.type;
    }
}

TEST_F(MediaItemBaseTest, ConstructionTakesTheKindsRecordAndRegistersTheId)
{
    PlainItem subtitle(MT_Subtitle, QStringLiteral("{item-subtitle}"), QStringLiteral("title"));
    ASSERT_NE(std::dynamic_pointer_cast<st_SubtitleMediaStru>(subtitle.record()), nullptr);
    EXPECT_EQ(subtitle.record()->type, int(MT_Subtitle));
    EXPECT_EQ(subtitle.record()->name, QStringLiteral("title"));
    EXPECT_EQ(subtitle.record()->resourceid, QStringLiteral("{item-subtitle}"));
    EXPECT_EQ(OvSafeObject::castGet<OvMediaItemBase>(QStringLiteral("{item-subtitle}")), &subtitle);
    EXPECT_EQ(subtitle.initState(), int(IS_Ready));
    EXPECT_EQ(subtitle.sourceState(), int(SS_Present));

    for (int type : {int(MT_Table), int(MT_SimulateClock)}) {
        PlainItem plain(type, QStringLiteral("{item-plain-%1}").arg(type));
        const std::shared_ptr<st_MediaInfoStru> record = plain.record();
        ASSERT_NE(record, nullptr);
        const st_MediaInfoStru &fields = *record;
        EXPECT_EQ(typeid(fields), typeid(st_MediaInfoStru));
    }

    subtitle.setSafeId(QStringLiteral("{item-moved}"));
    EXPECT_EQ(subtitle.record()->resourceid, QStringLiteral("{item-moved}"));
    EXPECT_EQ(OvSafeObject::castGet<OvMediaItemBase>(QStringLiteral("{item-subtitle}")), nullptr);
    EXPECT_EQ(OvSafeObject::castGet<OvMediaItemBase>(QStringLiteral("{item-moved}")), &subtitle);
}

TEST_F(MediaItemBaseTest, NamesAreCutAt128CharactersAndReachTheFileItems)
{
    PlainItem item(MT_Video, QStringLiteral("{item-name}"));
    RecordingFileItem fileItem(&item);
    struct Case
    {
        int length;
        int kept;
    };
    for (const Case c : {Case{5, 5}, Case{127, 127}, Case{128, 128}, Case{129, 128}, Case{200, 128}}) {
        QString name;
        for (int i = 0; i < c.length; ++i)
            name.append(QChar(u'甲' + i % 10));
        item.setName(name, false);
        EXPECT_EQ(item.name(), name.left(c.kept)) << c.length;
        EXPECT_EQ(fileItem.names.last(), item.name());
    }

    QStringList trace;
    TraceReceiver bus(OvMediaMessage::MediaItemRenamed, &trace);
    QObject::connect(&item, &OvMediaItemBase::nameChanged, [&trace] { trace.append(QStringLiteral("nameChanged")); });
    item.setName(QStringLiteral("quiet"), false);
    EXPECT_TRUE(trace.isEmpty());
    item.setName(QStringLiteral("told"), true);
    EXPECT_EQ(trace, QStringList({"bus 1605", "nameChanged"}));
}

TEST_F(MediaItemBaseTest, PackWritesTheRecordAndTheSplitPartsOnly)
{
    PlainItem parent(MT_Capture, QStringLiteral("{split-parent}"), QStringLiteral("camera"));
    parent.record()->bAlwaysOpen = true;
    OvDataPack alone;
    parent.toPack(alone);
    EXPECT_EQ(alone.name(), QStringLiteral("file"));
    EXPECT_EQ(alone.childCount(), 0);
    EXPECT_FALSE(alone.value("bAlwaysOpen").toBool()) << "a kind without its own open share packs false";
    EXPECT_EQ(alone.value("resourceid").toString(), QStringLiteral("{split-parent}"));

    PlainItem left(MT_Capture, QStringLiteral("{split-left}"), QStringLiteral("left half"));
    PlainItem right(MT_Capture, QStringLiteral("{split-right}"), QStringLiteral("right"));
    PlainItem follower(MT_Capture, QStringLiteral("{follower}"));
    left.setSplitParent(&parent);
    left.setRegion(PointRect{{{0, 0}, {960, 0}, {0, 1080}, {960, 1080}}});
    right.setSplitParent(&parent);
    right.setRegion(PointRect{{{960.25, 0.5}, {2194.817, 0.5}, {960.25, 1080}, {1234567.5, 1080}}});
    follower.attach(&parent);  // an observer that is no split part
    left.setSplitParent(nullptr);
    EXPECT_EQ(left.splitParent(), &parent);
    EXPECT_TRUE(parent.hasSplitChildren());
    EXPECT_EQ(right.record()->splitParentId, QStringLiteral("{split-parent}"));

    OvDataPack pack;
    parent.toPack(pack);
    ASSERT_EQ(pack.childCount(), 1);
    const OvDataPack split = pack.childAt(0);
    EXPECT_EQ(split.name(), QStringLiteral("split"));
    EXPECT_EQ(keysOf(split), QStringList{"value"});
    EXPECT_EQ(split.value("value").toString(),
              QStringLiteral("0,0,960,1080,{split-left},left half;960.25,0.5,1.23361e+06,1079.5,{split-right},right;"));
    left.releaseAll();
    right.releaseAll();
    follower.releaseAll();
}

TEST_F(MediaItemBaseTest, RegionSetsTheSizeFromTheEdgeLengths)
{
    PlainItem item(MT_Video, QStringLiteral("{region}"));
    // A rectangle turned so its edges are 3-4-5 triangles: top edge 50, left edge 100.
    const PointRect turned{{{0, 0}, {30, 40}, {-80, 60}, {-50, 100}}};
    item.setRegion(turned);
    EXPECT_EQ(item.record()->width, 50);
    EXPECT_EQ(item.record()->height, 100);
    EXPECT_EQ(item.region().pt[3].x, -50);
}

TEST_F(MediaItemBaseTest, OpenedCoreGivesItsSizeAspectAndChannels)
{
    struct Case
    {
        int type;
        int canvasPreviewMode;
        QSize expectedSize;
        int expectedInitState;
    };
    const Case cases[] = {
        {MT_Video, 0, QSize(1280, 720), IS_Ready},
        {MT_Video, 1, QSize(1920, 1080), IS_Ready},
        {MT_Capture, 0, QSize(1280, 720), IS_Ready},
        {MT_Subtitle, 0, QSize(1920, 1080), IS_Initialising},
        {MT_Excel, 0, QSize(1920, 1080), IS_Initialising},
    };
    for (const Case &c : cases) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("CanvasPreviewMode"), c.canvasPreviewMode);
        PlainItem item(c.type, QStringLiteral("{opened-%1-%2}").arg(c.type).arg(c.canvasPreviewMode));
        item.setInitState(IS_Initialising);
        RecordingFileItem fileItem(&item);
        OvStandInFileRender *core = standIn(fileItem.core());
        core->videoWidth = 1280;
        core->videoHeight = 720;
        core->pixelAspect = 0.0001f;
        core->audioChannels = 6;
        postState(item, fileItem.core(), PS_OPENED);
        const std::shared_ptr<st_MediaInfoStru> record = item.record();
        EXPECT_EQ(QSize(record->width, record->height), c.expectedSize) << std::hex << c.type;
        EXPECT_EQ(item.initState(), c.expectedInitState) << std::hex << c.type;
        if (c.expectedInitState == IS_Ready) {
            EXPECT_FLOAT_EQ(record->aspect, 1.0f);
            EXPECT_EQ(record->iSoundChannelNum, 6);
        }
        EXPECT_TRUE(fileItem.rect.refits.empty()) << "only network streams refit on open";
    }
}

TEST_F(MediaItemBaseTest, ANetworkStreamRefitsSizedFileItemsOnItsFirstSizeOnly)
{
    PlainItem stream(MT_Http, QStringLiteral("{stream}"));
    RecordingFileItem sized(&stream), fresh(&stream);
    sized.sized = true;
    OvStandInFileRender *core = standIn(sized.core());
    core->videoWidth = 1280;
    core->videoHeight = 720;
    postState(stream, sized.core(), PS_OPENED);
    EXPECT_EQ(sized.rect.refits, std::vector<QSize>{QSize(1280, 720)});
    EXPECT_TRUE(fresh.rect.refits.empty()) << "a file item not sized before is not refitted";
    EXPECT_TRUE(fresh.sized);
    EXPECT_EQ(fresh.rect.sourceSize, QSize(1280, 720));
    EXPECT_EQ(sized.mediaSize, QSize(1280, 720));

    core->videoWidth = 640;
    core->videoHeight = 360;
    postState(stream, sized.core(), PS_OPENED);
    EXPECT_EQ(sized.rect.refits.size(), 1u);
    EXPECT_EQ(sized.rect.sourceSize, QSize(640, 360));
    EXPECT_EQ(fresh.mediaSize, QSize(640, 360));

    // The same size again changes nothing.
    postState(stream, sized.core(), PS_OPENED);
    EXPECT_EQ(sized.rect.refits.size(), 1u);
}

TEST_F(MediaItemBaseTest, AFailedOpenFailsTheItemItsPlayListsAndItsSplitParts)
{
    auto *manager = new ListingManager;
    OvMediaManager::install(manager);
    PlainItem item(MT_Video, QStringLiteral("{failing}"));
    PlayList holding(MT_PlayList, QStringLiteral("{list-holding}"));
    PlayList other(MT_PlayList, QStringLiteral("{list-other}"));
    holding.entries = QStringList{QStringLiteral("{failing}")};
    other.entries = QStringList{QStringLiteral("{someone-else}")};
    manager->items = {&holding, &other, &item};
    PlainItem part(MT_Video, QStringLiteral("{failing-part}"));
    part.setSplitParent(&item);

    RecordingFileItem fileItem(&item);
    postState(item, fileItem.core(), PS_OPEN_FAILED);
    EXPECT_EQ(item.initState(), int(IS_Failed));
    EXPECT_EQ(holding.initState(), int(IS_Failed));
    EXPECT_EQ(other.initState(), int(IS_Ready));
    EXPECT_EQ(part.initState(), int(IS_Failed));
    part.releaseAll();
    OvMediaManager::install(nullptr);
    delete manager;
}

TEST_F(MediaItemBaseTest, StatesOfAFollowedItemAreMirrored)
{
    PlainItem parent(MT_Capture, QStringLiteral("{mirror-parent}"));
    PlainItem part(MT_Capture, QStringLiteral("{mirror-part}"));
    part.setSplitParent(&parent);
    parent.setInitState(IS_Initialising);
    EXPECT_EQ(part.initState(), int(IS_Initialising));
    parent.setSourceState(SS_Missing);
    EXPECT_EQ(part.sourceState(), int(SS_Missing));
    part.releaseAll();
}

TEST_F(MediaItemBaseTest, HdrAndInterlaceReachTheSingleFileItems)
{
    PlainItem item(MT_Video, QStringLiteral("{hdr}"));
    RecordingFileItem fileItem(&item);
    item.setHdrToSdr(true);
    item.setInterlacedMode(1);
    EXPECT_TRUE(item.hdrToSdr());
    EXPECT_TRUE(fileItem.rect.hdrToSdr);
    EXPECT_EQ(item.interLacedMode(), 1);
    EXPECT_EQ(standIn(fileItem.core())->renderOption.load(), 1);
}

TEST_F(MediaItemBaseTest, DisplayedPictureFollowsTheStates)
{
    const auto same = [](const QPixmap &a, const QString &path) {
        const QPixmap expected(path);
        return !expected.isNull() && a.toImage() == expected.toImage();
    };
    PlainItem item(MT_Video, QStringLiteral("{display}"));
    QPixmap own(60, 40);
    own.fill(Qt::red);

    item.setInitState(IS_Ready);
    const QPixmap readyDefault = item.displayThumbnail();
    EXPECT_EQ(readyDefault.size(), QSize(48, 28));
    EXPECT_FALSE(readyDefault.isNull());
    item.setThumbnail(own, false);
    EXPECT_EQ(item.displayThumbnail().toImage(), own.toImage());

    item.setInitState(IS_Failed);
    EXPECT_TRUE(same(item.displayThumbnail(), QStringLiteral(":/mediaitem/Resources/mediaItem/icon_fail_num.png")));
    item.setInitState(IS_Initialising);
    EXPECT_EQ(item.displayThumbnail().size(), QSize(48, 28));
    item.setInitState(9);
    EXPECT_TRUE(item.displayThumbnail().isNull());

    for (int state : {int(IS_Ready), int(IS_Failed), int(IS_Initialising)}) {
        item.setInitState(state);
        item.setSourceState(SS_Missing);
        EXPECT_TRUE(same(item.displayThumbnail(),
                         QStringLiteral(":/mediaitem/Resources/mediaItem/icon_tools_lossfile.png")))
            << state;
        item.setSourceState(SS_Present);
    }

    QSignalSpy thumbnails(&item, &OvMediaItemBase::thumbnailChangedSignal);
    item.setThumbnail(own, true);
    EXPECT_EQ(thumbnails.count(), 1);
}

TEST_F(MediaItemBaseTest, ThePlacementGoesToTheFirstRenderRectangle)
{
    LiveItem item(MT_Video, QStringLiteral("{placed}"));
    EXPECT_EQ(item.placement().pt[0].x, 0.0) << "all zero unless the kind sets it";
    PointRect placement{};
    placement.pt[0].x = 1.0;
    item.setPlacement(placement);
    RecordingRect first, second;
    item.addRenderRect(&first);
    item.addRenderRect(&second);
    item.addRenderRect(nullptr);
    ASSERT_EQ(first.placements.size(), 3u) << "every added rectangle hands it to the first one again";
    EXPECT_EQ(first.placements.front().pt[0].x, 1.0);
    EXPECT_TRUE(second.placements.empty());
    EXPECT_EQ(item.renderCount(), 2);
}

TEST_F(MediaItemBaseTest, LiveThumbnailsAreCopiedFromTheFirstCoreUntilItHasNone)
{
    LiveItem item(MT_Video, QStringLiteral("{live}"));
    // Without a core object nothing is switched on.
    item.setLiveThumbnailSize(32, 18);
    item.setLiveThumbnail(true, 1);
    EXPECT_EQ(item.findChild<QTimer *>(), nullptr);

    RecordingFileItem fileItem(&item);
    OvStandInFileRender *file = standIn(fileItem.core());
    file->thumbnailsLeft = 2;
    file->thumbnailPixel = 0xFF2040C0u; // opaque, as 32-bit ARGB in memory order
    LiveItem quiet(MT_Video, QStringLiteral("{live-quiet}")), told(MT_Video, QStringLiteral("{live-told}")),
        hidden(MT_Video, QStringLiteral("{live-hidden}"));
    told.setLiveThumbnailNotify(true);
    hidden.setLiveThumbnailNotify(true);
    hidden.setVisible(false);
    for (LiveItem *observer : {&quiet, &told, &hidden})
        observer->attach(&item);
    QSignalSpy own(&item, &OvMediaItemBase::thumbnailChangedSignal);
    QSignalSpy toldSpy(&told, &OvMediaItemBase::thumbnailChangedSignal);
    QSignalSpy quietSpy(&quiet, &OvMediaItemBase::thumbnailChangedSignal);
    QSignalSpy hiddenSpy(&hidden, &OvMediaItemBase::thumbnailChangedSignal);

    item.setLiveThumbnailSize(32, 18);
    EXPECT_EQ(file->thumbnailWidth.load(), 32);
    EXPECT_EQ(file->thumbnailHeight.load(), 18);
    item.setLiveThumbnail(true, 1);
    EXPECT_EQ(file->thumbnailEnabled.load(), 1);
    EXPECT_EQ(item.thumbnail().size(), QSize(32, 32)) << "a black square until the first frame";
    EXPECT_EQ(item.thumbnail().toImage().pixel(5, 5), qRgb(0, 0, 0));

    auto *timer = item.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 10000))
        << "the ticks stop once the core has no thumbnail";
    EXPECT_EQ(item.thumbnail().size(), QSize(32, 18));
    EXPECT_EQ(item.thumbnail().toImage().pixel(31, 17), qRgb(0x20, 0x40, 0xC0));
    EXPECT_EQ(own.count(), 0) << "the item's own notify flag is off";
    EXPECT_EQ(toldSpy.count(), 2);
    EXPECT_EQ(quietSpy.count(), 0);
    EXPECT_EQ(hiddenSpy.count(), 0);

    item.setLiveThumbnail(false, 1);
    EXPECT_EQ(file->thumbnailEnabled.load(), 0);
    for (LiveItem *observer : {&quiet, &told, &hidden})
        observer->detach(&item);
}

} // namespace MediaItemBaseCases

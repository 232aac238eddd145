// The screen-shot and Spout items: default names, the captured region and
// its size, a rescale from the captured screen's old size, opening their
// cores, the aspect the core reports, and their packs.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "screen/OvScreenDetector.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvScreenShotMediaItem.h"
#include "media/OvSpoutMediaItem.h"

#include "invoker/InvokerHelper.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

st_ScreenShotMediaStru region(int x1, int y1, int x2, int y2)
{
    st_ScreenShotMediaStru record;
    record.name = QStringLiteral("desk");
    record.x1 = x1;
    record.y1 = y1;
    record.x2 = x2;
    record.y2 = y2;
    record.fullScreen = false;
    return record;
}

struct CaptureItemsTest : PlayerLoaderTest<>
{
};

} // namespace

TEST(CaptureNames, FirstFreeNumberPerKind)
{
    const QString shot = QStringLiteral("截屏");
    EXPECT_EQ(OvScreenShotMediaItem::defaultName({}), shot + "1");
    EXPECT_EQ(OvScreenShotMediaItem::defaultName({shot + "1", shot + "3"}), shot + "2");
    EXPECT_EQ(OvScreenShotMediaItem::defaultName({shot + "1", shot + "2"}), shot + "3");
    EXPECT_EQ(OvSpoutMediaItem::defaultName({}), QStringLiteral("Spout-1"));
    EXPECT_EQ(OvSpoutMediaItem::defaultName({"Spout-1", "Spout-2"}), QStringLiteral("Spout-3"));
    EXPECT_EQ(OvSpoutMediaItem::defaultName({"spout-1"}), QStringLiteral("Spout-1"));
}

TEST_F(CaptureItemsTest, RegionGivesTheSizeAndRoundTripsItsPack)
{
    OvScreenShotMediaItem item(QStringLiteral("{shot}"), region(100, 50, 740, 530));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(640, 480));
    EXPECT_EQ(item.typeId(), QStringLiteral("ovmedia/screenshoot"));
    OvDataPack pack;
    item.toPack(pack);
    EXPECT_EQ(pack.value(QStringLiteral("capatureRegion")).toString(), QStringLiteral("100,50,740,530"));
    for (const StoredForm &form : storedForms) {
        std::unique_ptr<OvMediaItemBase> made(
            OvMediaTypeRegistry::instance()->createFromPack(MT_ScreenShot, form.through(pack)));
        auto *copy = dynamic_cast<OvScreenShotMediaItem *>(made.get());
        ASSERT_NE(copy, nullptr) << form.name;
        EXPECT_EQ(copy->screenRecord().regionRect(), QRect(100, 50, 640, 480)) << form.name;
        EXPECT_EQ(copy->safeId(), QStringLiteral("{shot}")) << form.name;
    }
}

TEST_F(CaptureItemsTest, BadRegionTextsReadAsEmpty)
{
    for (const char *text : {"1,2,3", "a,b,c,d", "10,10,5,5", "0,0,99999999,10", ""}) {
        OvDataPack pack;
        pack.setValue(QStringLiteral("capatureRegion"), QString::fromLatin1(text));
        st_ScreenShotMediaStru read;
        read.unpack(pack);
        EXPECT_EQ(QList<int>({read.x1, read.y1, read.x2, read.y2}), QList<int>({0, 0, 0, 0})) << text;
    }
}

TEST_F(CaptureItemsTest, ScreenResizeScalesFromTheCapturedScreensOldSize)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize old = screen->size();
    ASSERT_FALSE(old.isEmpty());
    OvScreenShotMediaItem item(QStringLiteral("{shot}"), region(0, 0, old.width() / 2, old.height() / 2));
    RecordingFileItem shown(&item);
    ASSERT_EQ(loader.recorder.made.size(), 1);

    item.onScreenSizeChanged(nullptr, old.width() * 2, old.height() * 2);
    EXPECT_EQ(item.record()->width, old.width() / 2);

    // Through the screen detector, as the system reports it.
    ASSERT_NE(OvScreenDetector::instance(), nullptr);
    OvScreenDetector::instance()->noticeGeometry(screen, QRect(QPoint(), old * 2));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), old);
    EXPECT_EQ(shown.mediaSize, old);
    EXPECT_EQ(shown.rect.sourceSize, old);
    // The user gave its capture back and took a fresh one.
    EXPECT_EQ(loader.recorder.made.size(), 2);
    // A second change scales from the size the screen had just before.
    OvScreenDetector::instance()->noticeGeometry(screen, QRect(QPoint(), old));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), old / 2);
}

TEST_F(CaptureItemsTest, SettingsFromAnEqualPackChangeNothing)
{
    OvScreenShotMediaItem item(QStringLiteral("{shot}"), region(0, 0, 320, 240));
    RecordingFileItem shown(&item);
    OvDataPack own;
    item.toPack(own);
    item.updateFromPack(throughXml(own));
    EXPECT_EQ(loader.recorder.made.size(), 1);
    OvDataPack changed;
    item.toPack(changed);
    changed.setValue(QStringLiteral("capatureRegion"), QStringLiteral("0,0,800,600"));
    item.updateFromPack(changed);
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(800, 600));
    EXPECT_EQ(loader.recorder.made.size(), 2);
    EXPECT_EQ(shown.mediaSize, QSize(800, 600));
}

TEST_F(CaptureItemsTest, SpoutTakesItsSizeAndAspectFromTheCore)
{
    OvSpoutMediaItem item(QStringLiteral("{spout}"), QStringLiteral("Resolume"), 640, 360, true);
    EXPECT_EQ(item.name(), QStringLiteral("Spout"));
    EXPECT_EQ(item.sender(), QStringLiteral("Resolume"));
    EXPECT_EQ(item.record()->duration, 60000);
    RecordingFileItem shown(&item);
    ASSERT_EQ(loader.recorder.made.size(), 1);
    RecordingFile *core = loader.recorder.made[0];
    core->videoWidth = 1280;
    core->videoHeight = 720;
    int opened = PS_OPENED;
    item.onCoreStateChanged(shown.core(), opened);
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(1280, 720));
    EXPECT_FLOAT_EQ(item.record()->aspect, 1.0f);
    EXPECT_EQ(item.initState(), int(IS_Ready));
    int failed = PS_OPEN_FAILED;
    item.onCoreStateChanged(shown.core(), failed);
    EXPECT_EQ(item.initState(), int(IS_Failed));
}

TEST_F(CaptureItemsTest, SpoutPackWithoutNameKeepsTheDefault)
{
    st_MediaInfoStru record;
    record.resourceid = QStringLiteral("{spout}");
    record.type = MT_Spout;
    record.path = QStringLiteral("TouchDesigner");
    record.width = 1920;
    record.height = 1080;
    OvDataPack pack;
    record.pack(pack);
    std::unique_ptr<OvMediaItemBase> made(OvMediaTypeRegistry::instance()->createFromPack(MT_Spout, pack));
    auto *item = dynamic_cast<OvSpoutMediaItem *>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), QStringLiteral("Spout"));
    EXPECT_EQ(item->sender(), QStringLiteral("TouchDesigner"));
    record.name = QStringLiteral("Stage feed");
    OvDataPack named;
    record.pack(named);
    std::unique_ptr<OvMediaItemBase> second(OvMediaTypeRegistry::instance()->createFromPack(MT_Spout, named));
    EXPECT_EQ(second->name(), QStringLiteral("Stage feed"));
}

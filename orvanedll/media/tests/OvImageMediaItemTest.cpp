// The picture item and the item side of picture optimisation: sizes read from
// the header, the optimised copy made on the pool and then played, copies
// reused, switched off again, whole-library runs and restored items.
#include "MediaFixtures.h"
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvImageMediaItem.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "media/OvPictureOptimize.h"

#include "invoker/InvokerHelper.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "media/OvMediaMessages.h"
#include "support/OvBusRecorder.h"

#include <gtest/gtest.h>

// Its own namespace: the program compiles its files in batches, where TestLoader and RecordingCommands name other files' helpers too.
namespace ImageMediaItemCases {

using namespace MediaTest;

namespace {

class TestLoader : public RecordingPlayerLoader
{
public:
    GetFileInfoFn fileInfoReader() override { return real.fileInfoReader(); }
    RealPlayerLoader real;
};

class PictureManager : public OvMediaManager
{
public:
    QList<OvMediaItemBase *> mediaItemsOfType(int mask) const override
    {
        QList<OvMediaItemBase *> found;
        for (OvMediaItemBase *item : items)
            if (item->mediaType() & mask)
                found.append(item);
        return found;
    }
    // The pre-plans' files take the size the item has at that moment.
    void refreshPrePlanFileSizes(OvMediaItemBase *media) override
    {
        sizesRefreshed.append(QSize(media->record()->width, media->record()->height));
    }
    QList<OvMediaItemBase *> items;
    QList<QSize> sizesRefreshed;
};

class RecordingCommands : public OvMediaCommands
{
public:
    bool optimizeOneImage(const QString &guid, bool on, int width, int height, int) override
    {
        asked.append(QStringLiteral("%1 %2 %3x%4").arg(guid).arg(on).arg(width).arg(height));
        return true;
    }
    QStringList asked;
};

struct PictureItemTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // The fingerprint cache writes under the data folder: keep it private.
        qputenv("XDG_DATA_HOME", dir().filePath(QStringLiteral("data")).toLocal8Bit());
    }
    static QTemporaryDir &dir()
    {
        static QTemporaryDir made;
        return made;
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        QString error;
        if (!OvTest::PlayerCoreLibrary::player(&error))
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        OvVideoPlayerLoader::install(&loader);
        OvMediaManager::install(&manager);
    }
    void TearDown() override
    {
        OvVideoPlayerLoader::install(nullptr);
        OvMediaManager::install(nullptr);
        keptCommands.restore();
    }
    KeptSeam<OvMediaCommands> keptCommands;
    // A picture of its own per test, so that copies of one test never serve another.
    QString picture(const QString &name, int width, int height)
    {
        const QString path = makePng(dir().filePath(name), width, height);
        EXPECT_FALSE(path.isEmpty()) << "ffmpeg failed";
        return path;
    }
    // Optimises at 320x180 and waits for the item to switch to its copy.
    bool optimiseAndWait(OvImageMediaItem &item)
    {
        QSignalSpy switched(&item, &OvMediaItemBase::pitureOptChangeSignal);
        OvPictureOptimize::instance()->optimizeItem(&item, 320, 180);
        return switched.count() > 0 || switched.wait(20000);
    }
    TestLoader loader;
    PictureManager manager;
};

} // namespace

TEST_F(PictureItemTest, InitializeReadsTheSizeFromTheHeader)
{
    OvImageMediaItem item(QStringLiteral("{pic-size}"), picture(QStringLiteral("size.png"), 64, 48));
    EXPECT_EQ(item.typeId(), QStringLiteral("ovmedia/picture"));
    EXPECT_EQ(item.optSize(), QSize(3840, 2160));
    ASSERT_TRUE(item.initialize());
    EXPECT_EQ(item.initState(), int(IS_Ready));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(64, 48));
    EXPECT_EQ(item.record()->duration, 60000);

    OvImageMediaItem gone(QStringLiteral("{pic-gone}"), dir().filePath(QStringLiteral("gone.png")));
    gone.initialize();
    EXPECT_EQ(gone.initState(), int(IS_Failed));
    EXPECT_EQ(gone.sourceState(), int(SS_Missing));
}

TEST_F(PictureItemTest, AnOptimisedPicturePlaysItsCopyAtTheCopysSizeUntilSwitchedOff)
{
    const QString path = picture(QStringLiteral("large.png"), 640, 400);
    OvImageMediaItem item(QStringLiteral("{pic-opt}"), path);
    OvBusRecorder bus{OvMediaMessage::PictureOptChanged};
    item.initialize();
    item.setOptSize(320, 180);
    ASSERT_TRUE(optimiseAndWait(item));
    EXPECT_TRUE(item.pictureOptEnabled());
    EXPECT_EQ(QFileInfo(item.playedPath()).fileName(), QStringLiteral("opt_image_320X180.png"));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(320, 200));

    RecordingUser user;
    ASSERT_NE(user.createCore(&item, 0), nullptr);
    EXPECT_EQ(loader.recorder.made.last()->calls.last(), "OpenFile(" + item.playedPath() + ")");
    user.releaseAll();

    // The copy exists now: a second run switches at once, without a job.
    item.setPictureOptRaw(false);
    QSignalSpy again(&item, &OvMediaItemBase::pitureOptChangeSignal);
    OvPictureOptimize::instance()->optimizeItem(&item, 320, 180);
    EXPECT_EQ(again.count(), 1);

    OvPictureOptimize::instance()->resetItemOpt(&item);
    EXPECT_FALSE(item.pictureOptEnabled());
    EXPECT_EQ(item.playedPath(), path);
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(640, 400));
    // Every switch told the pre-plans the size then in force.
    EXPECT_EQ(manager.sizesRefreshed, (QList<QSize>{QSize(320, 200), QSize(320, 200), QSize(640, 400)}));
    // The library hears of the item when it was read and at every switch.
    InvokerHelper::waitUntil(5000, [&] { return bus.pointers.size() >= 4; });
    EXPECT_EQ(bus.pointers, QVector<void *>(4, static_cast<void *>(&item)).toList());
}

TEST_F(PictureItemTest, ResultsForOtherItemsOrWithoutACopyChangeNothing)
{
    OvImageMediaItem item(QStringLiteral("{pic-result}"), picture(QStringLiteral("result.png"), 64, 48));
    QSignalSpy switched(&item, &OvMediaItemBase::pitureOptChangeSignal);
    OvPictureOptimize *service = OvPictureOptimize::instance();
    service->onOptimizeDealFinish({});
    service->onOptimizeDealFinish({"copy.png", "10", "10"});
    service->onOptimizeDealFinish({"copy.png", "10", "10", "{no-such-item}"});
    EXPECT_EQ(switched.count(), 0);
    service->onOptimizeDealFinish({"copy.png", "10", "12", "{pic-result}"});
    EXPECT_EQ(switched.count(), 1);
    EXPECT_TRUE(item.pictureOptEnabled());
}

TEST_F(PictureItemTest, OptimiseAllSkipsTheReservedGroupAndMissingPicturesAndCancelAllSwitchesOff)
{
    OvMediaGroup reserved(OvPictureOptimize::reservedGroupGuid(), QStringLiteral("reserved"), 1);
    auto *kept = new OvImageMediaItem(QStringLiteral("{pic-reserved}"), picture(QStringLiteral("kept.png"), 640, 400));
    reserved.addChild(kept, -1, false);
    OvImageMediaItem missing(QStringLiteral("{pic-missing}"), dir().filePath(QStringLiteral("none.png")));
    missing.initialize();
    OvImageMediaItem shown(QStringLiteral("{pic-all}"), picture(QStringLiteral("all.png"), 640, 400));
    manager.items = {kept, &missing, &shown};

    QSignalSpy switched(&shown, &OvMediaItemBase::pitureOptChangeSignal);
    OvPictureOptimize::instance()->optimizeAll(320, 180);
    ASSERT_TRUE(switched.count() > 0 || switched.wait(20000));
    EXPECT_TRUE(shown.pictureOptEnabled());
    EXPECT_EQ(shown.optSize(), QSize(320, 180));
    EXPECT_EQ(kept->optSize(), QSize(3840, 2160));
    EXPECT_EQ(missing.optSize(), QSize(3840, 2160));
    EXPECT_FALSE(kept->pictureOptEnabled());

    OvPictureOptimize::instance()->cancelAll();
    EXPECT_FALSE(shown.pictureOptEnabled());
}

TEST_F(PictureItemTest, ARestoredOptimisedPictureWhoseCopyIsGoneIsOptimisedAgain)
{
    RecordingCommands commands;
    OvMediaCommands::install(&commands);
    const QString path = picture(QStringLiteral("restored.png"), 640, 400);
    st_ImageMediaStru saved;
    saved.resourceid = QStringLiteral("{pic-restored}");
    saved.path = path;
    saved.bPictureOpt = true;
    saved.optWidth = 321;
    saved.optHeight = 181;
    OvDataPack pack;
    saved.pack(pack);
    std::unique_ptr<OvMediaItemBase> item(OvImageMediaItem::createFromPack(pack));
    auto *picture = qobject_cast<OvImageMediaItem *>(item.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pictureOptEnabled());
    EXPECT_EQ(commands.asked, QStringList{"{pic-restored} 1 321x181"});

    // Without the picture nothing is asked; without the size keys it is 0x0.
    saved.resourceid = QStringLiteral("{pic-restored-gone}");
    saved.path = dir().filePath(QStringLiteral("vanished.png"));
    OvDataPack gonePack;
    saved.pack(gonePack);
    std::unique_ptr<OvMediaItemBase> gone(OvImageMediaItem::createFromPack(gonePack));
    EXPECT_EQ(commands.asked.size(), 1);

    OvDataPack bare;
    st_MediaInfoStru plain;
    plain.path = path;
    plain.pack(bare);
    std::unique_ptr<OvMediaItemBase> old(OvImageMediaItem::createFromPack(bare));
    EXPECT_EQ(qobject_cast<OvImageMediaItem *>(old.get())->optSize(), QSize(0, 0));
}

} // namespace ImageMediaItemCases

// The presentation item: pictures from its cache folder, and the captured
// slide show of a fake office runner with its replies and frame memory.
#include "media/OvPowerPointMediaItem.h"
#include "media/OvOfficePageUser.h"
#include "media/OvOfficeServer.h"

#include "MediaTestSupport.h"
#include "OfficeItemFixture.h"
#include "support/RecordingPlayer.h"

#include "invoker/InvokerHelper.h"
#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvQtPrinters.h"
#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QUuid>

namespace {

using namespace MediaTest;

// A program file that is a bus sender, as the programs' files are.
class SendingFileItem : public QObject, public RecordingFileItem
{
public:
    using RecordingFileItem::RecordingFileItem;
};

// Which senders announced an office change (1274 with 8192).
class OfficeNotices : public QObject
{
public:
    OfficeNotices() { OvMsgEngine::instance()->subscribe(this, OvOfficeMedia::fileSettingChangedMessage); }
    ~OfficeNotices() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<QObject *> senders;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const int *flag = any ? any->valueAs<int>() : nullptr;
        if (flag && *flag == OvOfficeMedia::officePageFlag)
            senders.append(any->sender());
    }
};

// A program's office file: a page user that may follow the presentation,
// and takes a fresh core object when the item's frames change their way.
class OfficeFileItem : public QObject, public OvProgramSingleFileItem, public OvOfficePageUser
{
public:
    OfficeFileItem(OvCoreMediaCreator *media, bool follows) : media(media), follows(follows)
    {
        addRenderRect(&rect);
        m_core = createCore(media, 0);
    }
    ~OfficeFileItem() override { releaseAll(); }

    IOrvaneRenderObject *core() const override { return m_core; }
    void setName(const QString &) override {}
    bool isSized() const override { return false; }
    void setSized(bool) override {}
    void setMediaSize(int, int) override {}
    void renewCore() override
    {
        IOrvaneRenderObject *old = m_core;
        m_core = createCore(media, 0);
        if (old)
            releaseCore(media, old);
    }
    void setPageNumber(int number) override { numbers.append(number); }
    bool addsPageOffset() const override { return follows; }

    OvCoreMediaCreator *media;
    bool follows;
    RecordingRect rect;
    QList<int> numbers;

private:
    IOrvaneRenderObject *m_core = nullptr;
};

// How the core object was opened: "OpenMemoryImage" or "OpenMapImage".
QString openedAs(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<RecordingFile *>(core);
    if (!file)
        return QString();
    for (const QString &call : file->calls)
        if (call.startsWith("Open"))
            return call.left(call.indexOf('('));
    return QString();
}

class PresentationTest : public OfficeItemFixture<OvPowerPointMediaItem>
{
protected:
    void SetUp() override { writeDocument("show.pptx", "slides"); }
    // A test may install the loader: the item's cores go before it.
    void TearDown() override
    {
        OfficeItemFixture::TearDown();
        OvVideoPlayerLoader::install(nullptr);
    }

    // The exported pictures of a converted presentation in its cache folder.
    void writePictures(int count)
    {
        const QString folder = cache->officeCachePath(document, QString());
        ASSERT_TRUE(QDir().mkpath(folder));
        for (int page = 1; page <= count; ++page) {
            QImage picture(160, 90, QImage::Format_RGB32);
            picture.fill(QColor(page * 40, 0, 0));
            ASSERT_TRUE(picture.save(QString("%1/%2.JPG").arg(folder).arg(page), "JPG"));
        }
        QFile done(folder + "/done.txt");
        ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    }

    void makeItem(bool imageMode, const QString &script = QString())
    {
        if (!script.isEmpty())
            startHub(script);
        OvPowerPointMediaItem::Settings settings;
        settings.imageMode = imageMode;
        item = std::make_unique<OvPowerPointMediaItem>(QUuid::createUuid().toString(), document, QSize(1920, 1080),
                                                       settings, hub.get(), cache.get());
        item->loadDocument();
    }
    bool waitShown(int shown)
    {
        return waitFor([&] { return item->shown() == shown && item->initState() == IS_Ready; });
    }

    RecordingPlayerLoader loader;
};

} // namespace

TEST(OvPowerPointRequest, AnimationsAreCapturedWhenTheSettingIsZeroOrMissing)
{
    const QSize size(1920, 1080);
    EXPECT_EQ(OvPowerPointMediaItem::captureRequestText("{m}", "{l}", 0, size, -1), "{m}|{l}|1,1920,1080,1");
    EXPECT_EQ(OvPowerPointMediaItem::captureRequestText("{m}", "{l}", 4, size, 0), "{m}|{l}|5,1920,1080,1");
    EXPECT_EQ(OvPowerPointMediaItem::captureRequestText("{m}", "{l}", 4, size, 2), "{m}|{l}|5,1920,1080,0");
}

TEST_F(PresentationTest, CachedPicturesLoadWithoutARunnerInImageMode)
{
    writePictures(3);
    makeItem(true);
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::PicturesShown));
    EXPECT_EQ(item->pageCount(), 3);
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(160, 90));
    item->nextPage();
    const QImage page = item->currentImage(nullptr, true);
    EXPECT_EQ(page.size(), QSize(160, 90));
    EXPECT_NEAR(page.pixelColor(80, 45).red(), 80, 12);
    item->setPage(99);
    EXPECT_EQ(item->currentPage(), 2) << "a page index past the end is kept on the last page";
}

TEST_F(PresentationTest, TheCapturedShowsFramesComeThroughSharedMemory)
{
    writePictures(2);
    makeItem(false, "await:1;pptshm;send:0:3X64X32X0X1;pptframe:0:64:32:ff00ff00;await:5");
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::CaptureShown));
    EXPECT_EQ(item->pageCount(), 3);
    EXPECT_TRUE(item->memoryMode());
    QImage frame;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        frame = item->currentImage(nullptr, false);
        return !frame.isNull();
    }, waitMs));
    EXPECT_EQ(frame.size(), QSize(64, 32));
    EXPECT_EQ(frame.pixelColor(10, 10), QColor(0, 255, 0));
    // The runner hears of the buffer handed back (FrameTaken), once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runnerLog().split('\n').count("9") == 1; }, waitMs))
        << runnerLog().toStdString();
    EXPECT_TRUE(runnerLog().contains(QRegularExpression("open:3\\|[^|]*show.pptx\\|\\{[^|]*\\}\\|\\{[^|]*\\}\\|1,1920,1080,1")));
}

TEST_F(PresentationTest, CaptureRepliesDecideMemoryOrFallBackToPictures)
{
    struct Case { const char *script; int shown; bool memory; };
    const Case cases[] = {
        {"await:1;send:0:12X1920X1080X0X16;await:5", OvPowerPointMediaItem::CaptureShown, false},
        {"await:1;send:1:no slide show", OvPowerPointMediaItem::PicturesShown, false},
        {"await:1;send:0:12X1920X1080;await:5", OvPowerPointMediaItem::PicturesShown, false},
        {"await:1;send:0:12X99999X1080X0X1;await:5", OvPowerPointMediaItem::PicturesShown, false},
        // No frame memory to attach: back to the pictures.
        {"await:1;send:0:12X1920X1080X0X1;await:5", OvPowerPointMediaItem::PicturesShown, false},
    };
    writePictures(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        makeItem(false, c.script);
        ASSERT_TRUE(waitShown(c.shown));
        EXPECT_FALSE(item->usesSharedMemory());
        if (c.shown == OvPowerPointMediaItem::CaptureShown)
            EXPECT_EQ(item->pageCount(), 12);
        else
            EXPECT_EQ(item->pageCount(), 2);
        EXPECT_NE(item->initState(), IS_Failed);
        item.reset();
        hub.reset();
    }
}

TEST_F(PresentationTest, AMissingDocumentFails)
{
    QFile::remove(document);
    makeItem(true);
    EXPECT_EQ(item->initState(), IS_Failed);
    EXPECT_TRUE(item->record()->excp.startsWith("文件不存在:"));
}

TEST_F(PresentationTest, APlayChangeOfTheShowIsAnnouncedByItsProgramFilesAndALastReleasePlaysAgain)
{
    InvokerHelper::initOnLoad();
    OvVideoPlayerLoader::install(&loader);
    writePictures(2);
    OfficeNotices notices;
    makeItem(false, "await:1;send:0:3X64X32X0X16;await:6;send:7:0;await:5");
    auto file = std::make_unique<SendingFileItem>(item.get());
    ASSERT_NE(file->core(), nullptr);
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::CaptureShown));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item->isPlaying(); }, waitMs)) << "the runner reported a stop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.senders.contains(file.get()); }, waitMs));

    file.reset();
    EXPECT_FALSE(item->hasCores());
    EXPECT_TRUE(item->isPlaying()) << "the show plays again for its next user";
    item.reset();
    hub.reset();
    OvVideoPlayerLoader::install(nullptr);
}

TEST_F(PresentationTest, OnlyJpgPagesCountAndAPageChangeFadesFromTheShownPage)
{
    writePictures(3);
    const QString folder = cache->officeCachePath(document, QString());
    QImage other(160, 90, QImage::Format_RGB32);
    other.fill(Qt::white);
    ASSERT_TRUE(other.save(folder + "/4.png"));
    ASSERT_TRUE(other.save(folder + "/5.jpg", "JPG"));
    // A fade far longer than the test: the first picture after the change
    // is still the page that was shown, however loaded the machine is.
    OvConfiger::instance()->setConfigValue("SwitchEffLen", 600000);
    makeItem(true);
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::PicturesShown));
    EXPECT_EQ(item->pageCount(), 3);
    EXPECT_NEAR(item->currentImage(nullptr, true).pixelColor(80, 45).red(), 40, 12);
    item->nextPage();
    const QImage fading = item->currentImage(nullptr, false);
    ASSERT_FALSE(fading.isNull()) << "a fade hands the core new pictures";
    EXPECT_NEAR(fading.pixelColor(80, 45).red(), 40, 12);

    OvConfiger::instance()->setConfigValue("SwitchEffLen", 0);
    item->nextPage();
    EXPECT_NEAR(item->currentImage(nullptr, false).pixelColor(80, 45).red(), 120, 12);
    EXPECT_TRUE(item->currentImage(nullptr, false).isNull()) << "an unchanged page is not handed out again";
    EXPECT_FALSE(item->currentImage(nullptr, true).isNull()) << "unless the core asks for pixels";
}

TEST_F(PresentationTest, CapturePageCommandsGoToTheShowAndASizeChangeFitsTheSlide)
{
    writePictures(2);
    makeItem(false, "await:1;send:0:5X1024X768X123X16;await:8");
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::CaptureShown));
    EXPECT_FALSE(item->memoryMode()) << "marker 16: the core opens the runner's mapping";
    item->nextPage();
    item->previousPage();
    item->setPage(3);
    item->playPause();
    item->applySettings(false, 10000, OvPowerPointMediaItem::CaptureMode, QSize(1920, 1080));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(1024, 768)) << "same resolution: no change";
    item->applySettings(false, 10000, OvPowerPointMediaItem::CaptureMode, QSize(1280, 1080));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(1280, 960));
    item->applySettings(false, 10000, OvPowerPointMediaItem::CaptureMode, QSize(1920, 1080));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(1440, 1080));
    EXPECT_EQ(item->shown(), OvPowerPointMediaItem::CaptureShown) << "a running capture is resized, not reloaded";
    QStringList lines;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        lines = runnerLog().split('\n');
        return lines.count("8") == 2;
    }, waitMs)) << runnerLog().toStdString();
    // Next, previous, the page (from 1), play/pause, in the order given.
    const int next = lines.indexOf("2");
    ASSERT_GE(next, 0);
    EXPECT_EQ(lines.mid(next, 4), (QStringList{"2", "3", "4", "15"}));
}

TEST_F(PresentationTest, PacksCarryTheResolutionAndModeAndAnEqualPackChangesNothing)
{
    writePictures(2);
    makeItem(true);
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::PicturesShown));
    OvDataPack own;
    item->toPack(own);
    EXPECT_EQ(own.value("rwidth").toInt(), 1920);
    EXPECT_EQ(own.value("rheight").toInt(), 1080);
    item->updateFromPack(own);
    EXPECT_EQ(item->initState(), IS_Ready) << "an equal pack does not reload";

    OvPowerPointMediaItem other(QUuid::createUuid().toString(), document, QSize(640, 480),
                                OvPowerPointMediaItem::Settings{false, -1}, nullptr, cache.get());
    EXPECT_EQ(other.wantedMode(), OvPowerPointMediaItem::CaptureMode);
    other.updateFromPack(own);
    EXPECT_EQ(other.wantedMode(), OvPowerPointMediaItem::ImageMode) << "the mode comes from the kind's settings";
    EXPECT_EQ(other.captureResolution(), QSize(1920, 1080));

    OvDataPack damaged;
    item->toPack(damaged);
    damaged.setValue("excelStream", QString("AAAAB"));
    damaged.setValue("rwidth", 99999);
    damaged.setValue("timeInterval", 5000);
    item->updateFromPack(damaged);
    EXPECT_EQ(item->wantedMode(), OvPowerPointMediaItem::ImageMode);
    EXPECT_EQ(item->captureResolution().width(), 3840) << "kept within the largest capture";
    EXPECT_EQ(item->timeInterval(), 5000);
}

TEST_F(PresentationTest, FollowingFilesShareACoreThatShowsThePageAhead)
{
    InvokerHelper::initOnLoad();
    RecordingPlayerLoader loader;
    OvVideoPlayerLoader::install(&loader);
    OvConfiger::instance()->setConfigValue("SwitchEffLen", 0);
    writePictures(3);
    makeItem(true);
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::PicturesShown));
    auto shown = std::make_unique<OfficeFileItem>(item.get(), false);
    auto follower = std::make_unique<OfficeFileItem>(item.get(), true);
    auto second = std::make_unique<OfficeFileItem>(item.get(), true);
    IOrvaneRenderObject *follow = item->followCore();
    ASSERT_NE(follow, nullptr);
    EXPECT_NE(shown->core(), follow);
    EXPECT_EQ(second->core(), follow) << "following files share one core object";
    EXPECT_EQ(openedAs(follow), "OpenMemoryImage");

    // Red 40 per page number: the follower is one page ahead, and stays on
    // the last page at the end.
    const auto red = [&](IOrvaneRenderObject *core) {
        return item->currentImage(core, true).pixelColor(80, 45).red();
    };
    EXPECT_NEAR(red(shown->core()), 40, 12);
    EXPECT_NEAR(red(follow), 80, 12);
    EXPECT_EQ(item->followPage(), 1);
    item->nextPage();
    EXPECT_NEAR(red(shown->core()), 80, 12);
    EXPECT_NEAR(red(follow), 120, 12);
    EXPECT_TRUE(item->currentImage(follow, false).isNull()) << "an unchanged page is not handed out again";
    item->nextPage();
    EXPECT_NEAR(red(follow), 120, 12);
    EXPECT_EQ(follower->numbers.last(), 3) << "the follower's label counts the page ahead, within the pages";
    EXPECT_EQ(shown->numbers.last(), 3);

    // With only followers left the presentation steps back behind their page.
    item->setPage(0);
    EXPECT_NEAR(red(follow), 80, 12);
    item->setPage(1);
    EXPECT_NEAR(red(follow), 120, 12);
    item->setPage(2);
    shown.reset();
    EXPECT_EQ(item->currentPage(), 1) << "the page before the follower's (page 3)";
    EXPECT_EQ(item->followCore(), follow);
    follower.reset();
    second.reset();
    EXPECT_EQ(item->followCore(), nullptr);
    EXPECT_FALSE(item->hasCores());
    item.reset();
    OvVideoPlayerLoader::install(nullptr);
}

TEST_F(PresentationTest, AShowWithoutFrameMemoryIsReadFromTheRunnersMappingWhileFollowersGetPictures)
{
    InvokerHelper::initOnLoad();
    RecordingPlayerLoader loader;
    OvVideoPlayerLoader::install(&loader);
    writePictures(2);
    makeItem(false, "await:1;send:0:2X160X90X77X16;await:5");
    auto shown = std::make_unique<OfficeFileItem>(item.get(), false);
    auto follower = std::make_unique<OfficeFileItem>(item.get(), true);
    IOrvaneRenderObject *before = shown->core();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(openedAs(before), "OpenMemoryImage") << "pictures are pushed until the show says otherwise";
    ASSERT_TRUE(waitShown(OvPowerPointMediaItem::CaptureShown));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->core() != before; }, waitMs)) << "the file takes a fresh core";
    EXPECT_EQ(openedAs(shown->core()), "OpenMapImage");
    EXPECT_TRUE(dynamic_cast<RecordingFile *>(shown->core())->calls.last().endsWith(",77)")) << "the runner's window";
    EXPECT_EQ(openedAs(follower->core()), "OpenMemoryImage");
    EXPECT_NEAR(item->currentImage(follower->core(), true).pixelColor(80, 45).red(), 80, 12);
    shown.reset();
    follower.reset();
    item.reset();
    hub.reset();
    OvVideoPlayerLoader::install(nullptr);
}

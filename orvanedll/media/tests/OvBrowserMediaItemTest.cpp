// The web page item against a fake web page runner that writes real frames
// into shared memory, including hostile ones.
#include "MediaTestSupport.h"

#include "media/OvBrowserMediaItem.h"
#include "media/OvWebPageLoadListener.h"
#include "media/OvWebPageReport.h"
#include "media/OvOfficeServer.h"
#include "media/st_MediaInfoStru.h"

#include "interfaces/MemoryImageRequest.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvQtPrinters.h"
#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <cstring>

namespace {

using MediaTest::waitMs;

class BrowserItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::link(OvTest::buildDir() + "/bin/ov_fake_runner", dir.filePath("OvBrowserRunner")));
        qputenv("OV_FAKE_RUNNER_LOG", dir.filePath("runner.log").toLocal8Bit());
    }
    void TearDown() override
    {
        item.reset();
        hub.reset();
        qunsetenv("OV_FAKE_RUNNER_SCRIPT");
        qunsetenv("OV_FAKE_RUNNER_LOG");
    }

    void start(const QString &script, OvRunnerHubOptions options = {})
    {
        qputenv("OV_FAKE_RUNNER_SCRIPT", script.toUtf8());
        options.runnerFolder = dir.path();
        hub = std::make_unique<OvOfficeServer>(options);
        const QString id = QUuid::createUuid().toString();
        BrowserParams params;
        params.memoryKey = id;
        item = std::make_unique<OvBrowserMediaItem>(id, params, hub.get());
    }

    bool waitState(int state)
    {
        return QTest::qWaitFor([&] { return item->initState() == state; }, waitMs);
    }

    // Pulls pictures as the player core does until one is handed.
    MemoryImageRequest pullFrame(bool wantPixels = false)
    {
        MemoryImageRequest request{};
        EXPECT_TRUE(QTest::qWaitFor([&] {
            request = MemoryImageRequest{};
            request.fullPictureWanted = wantPixels ? 1 : 0;
            item->pushImage(nullptr, &request);
            return request.data != nullptr;
        }, waitMs)) << "a picture is handed";
        return request;
    }
    static quint32 pixelAt(const MemoryImageRequest &request)
    {
        quint32 pixel = 0;
        if (request.data)  // none handed: the wait above has failed already
            std::memcpy(&pixel, request.data, 4);
        return pixel;
    }
    QStringList runnerLog() const
    {
        QFile file(dir.filePath("runner.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n') : QStringList();
    }

    QTemporaryDir dir;
    std::unique_ptr<OvOfficeServer> hub;
    std::unique_ptr<OvBrowserMediaItem> item;
};

// Keeps the web page reports the remote-control service would get.
class RecordingWebPageReport : public OvWebPageReport
{
public:
    RecordingWebPageReport() { install(this); }
    ~RecordingWebPageReport() override { install(nullptr); }
    void webPageLoaded(const QString &itemId, const QString &url) override { reports << itemId + " " + url; }
    QStringList reports;
};

} // namespace

TEST_F(BrowserItemTest, FramesArriveCopiedWholeAndAsRegions)
{
    start("webshm;send:0:1280X720X99;"
          "webframe:0:4:2:0:1:0:0:0:0:ff00ff00;waitconsumed:0;"
          "webframe:1:4:2:1:1:0:0:4:2:ff0000ff;waitconsumed:1;"
          "webframe:0:4:3:1:0:1:1:2:2:ff112233;waitconsumed:0;await:5");
    ASSERT_TRUE(waitState(IS_Ready));
    EXPECT_EQ(item->record()->width, 1280);
    EXPECT_EQ(item->record()->height, 720);
    EXPECT_EQ(item->typeId(), "ovmedia/browser");

    const MemoryImageRequest copied = pullFrame(true);
    EXPECT_EQ(QSize(copied.width, copied.height), QSize(4, 2));
    EXPECT_EQ(copied.right, 0) << "a copied frame is a whole picture";
    EXPECT_EQ(pixelAt(copied), 0xff00ff00u);

    const MemoryImageRequest whole = pullFrame();
    EXPECT_EQ(QRect(QPoint(whole.left, whole.top), QPoint(whole.right, whole.bottom)), QRect(QPoint(0, 0), QPoint(4, 2)));
    EXPECT_EQ(pixelAt(whole), 0xff0000ffu);

    const MemoryImageRequest region = pullFrame();
    EXPECT_EQ(QRect(QPoint(region.left, region.top), QPoint(region.right, region.bottom)), QRect(QPoint(1, 1), QPoint(3, 3)));
    EXPECT_EQ(region.stride, 16);
    EXPECT_EQ(pixelAt(region), 0xff112233u);
    // Pixels were wanted once: one whole picture was asked of the runner.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runnerLog().contains("12"); }, waitMs));
}

TEST_F(BrowserItemTest, HostileFramesAreSkippedAndReadingGoesOn)
{
    start("webshm;send:0:1920X1080X1;"
          "webframe:0:9000:2:0:1:0:0:0:0:ff000000;waitconsumed:0;"         // wider than the memory holds
          "webframe:1:4:2:1:0:3:0:5:1:ff000000;waitconsumed:1;"            // region outside its frame
          "webframe:0:2:2:0:1:0:0:0:0:ff445566;waitconsumed:0;await:5");
    ASSERT_TRUE(waitState(IS_Ready));
    const MemoryImageRequest good = pullFrame();
    EXPECT_EQ(QSize(good.width, good.height), QSize(2, 2));
    EXPECT_EQ(pixelAt(good), 0xff445566u);
    EXPECT_EQ(item->initState(), IS_Ready);
}

TEST_F(BrowserItemTest, ABadStartFailsTheItemWithItsReason)
{
    struct Case { const char *script; const char *reason; };
    const Case cases[] = {
        {"webshm;send:0:1920X1080", "网页渲染进程的回复无效: 1920X1080"},
        {"webshm;send:0:99999X1080X1", "网页渲染进程的回复无效: 99999X1080X1"},
        {"webshm:4096;send:0:1920X1080X1", "attach shared memory failed!"},
        {"send:0:1920X1080X1", "attach shared memory failed!"},
        {"flood:1048576", "消息过长, 连接断开"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        OvRunnerHubOptions options;
        options.receiveCapacity = 64 * 1024;
        start(c.script, options);
        ASSERT_TRUE(waitState(IS_Failed));
        EXPECT_EQ(item->record()->excp, QString::fromUtf8(c.reason));
        // A failed item shows the failure picture and nothing from the runner.
        MemoryImageRequest request{};
        item->pushImage(nullptr, &request);
        EXPECT_NE(request.data, nullptr);
        item.reset();
        hub.reset();
    }
}

TEST_F(BrowserItemTest, AMissingRunnerFailsTheItemAtOnce)
{
    QFile::remove(dir.filePath("OvBrowserRunner"));
    QElapsedTimer clock;
    clock.start();
    start("webshm;send:0:1280X720X1");
    ASSERT_TRUE(waitState(IS_Failed));
    const qint64 failedAfterMs = clock.elapsed();
    EXPECT_EQ(item->record()->excp, QStringLiteral("未找到OvBrowserRunner"));
    // The connect time-out (10 s) was never waited for.
    EXPECT_LT(failedAfterMs, OvCrossProcessTransfer::Timeouts().connectMs / 2);
    RecordProperty("missingRunnerReportedAfterMs", int(failedAfterMs));
}

TEST_F(BrowserItemTest, PacksKeepTheParametersAndAnEqualPackSendsNothing)
{
    start("webshm;send:0:1920X1080X1;await:5");
    ASSERT_TRUE(waitState(IS_Ready));
    OvDataPack pack;
    item->toPack(pack);
    EXPECT_EQ(BrowserParams::fromBase64Text(pack.value("browserStream").toString()), item->parameters());
    EXPECT_EQ(pack.value("path").toString(), QString::fromLatin1(BrowserParams::defaultAddress));
    item->updateFromPack(pack);

    BrowserParams changed = item->parameters();
    changed.currentAddress = "https://example.org/x";
    changed.addresses = QStringList{changed.currentAddress};
    OvDataPack other;
    item->toPack(other);
    other.setValue("browserStream", changed.toBase64Text());
    item->updateFromPack(other);
    EXPECT_EQ(item->parameters().currentAddress, "https://example.org/x");
    EXPECT_TRUE(item->parameters().hidden);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runnerLog().contains("13"); }, waitMs));
    EXPECT_EQ(runnerLog().count("13"), 1) << "the equal pack sent nothing";
}

TEST_F(BrowserItemTest, ALoadedPageIsReportedToRemoteClientsWhileItsItemLives)
{
    OvWebPageLoadListener listener;
    RecordingWebPageReport report;
    start("send:0:1920X1080X7;loaded:Title:https://example.org/a b?q=ü;await:5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !report.reports.isEmpty(); }, waitMs));
    EXPECT_EQ(report.reports, QStringList(item->safeId() + " https://example.org/a%20b?q=%C3%BC"));
    EXPECT_EQ(item->name(), "Title");

    // A message whose item is gone before it is handled reports nothing.
    report.reports.clear();
    auto *gone = new QObject;
    OvMsgEngine::instance()->sendMessage(gone, OvWebPageLoadListener::pageLoadedMessage, QString("{gone}"), true);
    delete gone;
    QCoreApplication::processEvents();
    EXPECT_TRUE(report.reports.isEmpty());
}

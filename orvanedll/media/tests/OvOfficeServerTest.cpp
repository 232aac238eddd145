// The runner hub with real fake-runner processes started under the runners'
// names: start order, shared links, slots, project closing and the messages
// of the office and web page links.
#include "MediaTestSupport.h"

#include "media/OvBrowserDispacher.h"
#include "media/OvOfficeDispacher.h"
#include "media/OvOfficeServer.h"
#include "media/OvOfficeTransfer.h"
#include "media/OvParseWeatherData.h"

#include "invoker/OvThreadHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvStartupHooks.h"
#include "support/OvQtPrinters.h"
#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using MediaTest::waitMs;

class OfficeServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString fake = OvTest::buildDir() + "/bin/ov_fake_runner";
        ASSERT_TRUE(QFile::link(fake, dir.filePath("OvOfficeRunner")));
        ASSERT_TRUE(QFile::link(fake, dir.filePath("OvBrowserRunner")));
        qputenv("OV_FAKE_RUNNER_LOG", logPath().toLocal8Bit());
        setScript("await:1;send:0:ok");
    }

    void TearDown() override
    {
        hub.reset();
        qunsetenv("OV_FAKE_RUNNER_SCRIPT");
        qunsetenv("OV_FAKE_RUNNER_LOG");
    }

    void makeHub(OvRunnerHubOptions options = {})
    {
        if (options.runnerFolder.isEmpty())
            options.runnerFolder = dir.path();
        hub = std::make_unique<OvOfficeServer>(options);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !hub->serverName().isEmpty(); }, waitMs));
        QObject::connect(hub.get(), &OvOfficeServer::linkStarting, hub.get(),
                         [this](const QString &, const QString &slot) { events << "start " + slot; });
    }

    QSharedPointer<OvOfficeDispacher> link(int kind = OvOfficeTransfer::PresentationShow, const QString &key = {})
    {
        auto dispatcher = key.isEmpty() ? hub->createOfficeLink(kind, "/docs/a.pptx", "/cache/a")
                                        : hub->officeLink(kind, "/docs/a.pptx", "/cache/a", key);
        QObject::connect(dispatcher.get(), &OvOfficeDispacher::transDone, dispatcher.get(),
                         [this](int result, const QString &reason) { events << QString("done %1 %2").arg(result).arg(reason); });
        return dispatcher;
    }

    static void setScript(const QString &script) { qputenv("OV_FAKE_RUNNER_SCRIPT", script.toUtf8()); }
    QString logPath() const { return dir.filePath("runner.log"); }
    QStringList runnerLog() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n') : QStringList();
    }
    bool waitLogged(const QString &line) const
    {
        return QTest::qWaitFor([&] { return runnerLog().contains(line); }, waitMs);
    }
    bool waitEvents(int count) { return QTest::qWaitFor([&] { return events.size() >= count; }, waitMs); }
    bool waitLinks(int count) { return QTest::qWaitFor([&] { return hub->liveLinkCount() == count; }, waitMs); }

    QTemporaryDir dir;
    std::unique_ptr<OvOfficeServer> hub;
    QStringList events;
};

} // namespace

TEST_F(OfficeServerTest, AnOfficeLinkOpensTheDocumentAndCarriesPagesPlayAndCommands)
{
    setScript("await:1;send:3:2;send:7:1;send:0:;await:15");
    makeHub();
    auto dispatcher = link();
    QSignalSpy pages(dispatcher.get(), &OvOfficeDispacher::pageChanged);
    QSignalSpy plays(dispatcher.get(), &OvOfficeDispacher::playChanged);
    ASSERT_TRUE(waitEvents(2));
    EXPECT_EQ(events, QStringList({"start office1", "done 0 "}));
    EXPECT_TRUE(waitLogged("open:3|/docs/a.pptx|/cache/a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.size() == 1 && plays.size() == 1; }, waitMs));
    EXPECT_EQ(pages.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(plays.at(0).at(0).toBool());

    dispatcher->next();
    dispatcher->setPage(4);
    dispatcher->setPlaying(false);
    dispatcher->changeSize(QSize(1280, 720));
    dispatcher->playPause();
    EXPECT_TRUE(waitLogged("15"));
    const QStringList log = runnerLog();
    for (const char *type : {"2", "4", "7", "8"})
        EXPECT_TRUE(log.contains(type)) << type;
    dispatcher->quit();
    EXPECT_TRUE(waitLogged("5"));
    EXPECT_TRUE(waitLinks(0));
}

TEST_F(OfficeServerTest, RunnersStartOneAfterAnotherAndThenRunSideBySide)
{
    setScript("await:1;sleep:300;send:0:up");
    makeHub();
    auto first = link();
    auto second = link();
    ASSERT_TRUE(waitEvents(4));
    EXPECT_EQ(events, QStringList({"start office1", "done 0 up", "start office2", "done 0 up"}));
    EXPECT_EQ(hub->liveLinkCount(), 2);
    first->quit();
    second->quit();
    EXPECT_TRUE(waitLinks(0));
}

TEST_F(OfficeServerTest, OnASharedWorkerThreadLinksRunThereAndTheThreadOutlivesTheHub)
{
    OvThreadHelper shared;
    ASSERT_TRUE(shared.startThreadAndWait());
    OvRunnerHubOptions options;
    options.workerThread = &shared;
    makeHub(options);
    EXPECT_EQ(hub->linkThread(), &shared);
    auto first = link();
    ASSERT_TRUE(waitEvents(2));
    EXPECT_EQ(events, QStringList({"start office1", "done 0 ok"}));
    first->quit();
    EXPECT_TRUE(waitLinks(0));
    hub.reset();
    EXPECT_TRUE(shared.isRunning());
    EXPECT_TRUE(shared.invokeAndWait([] {}));
}

TEST_F(OfficeServerTest, TheApplicationMakesItsHubWhenReadyAndDeletesItAtExit)
{
    OvThreadHelper *worker = Instance<OvThreadHelper>::instance();
    ASSERT_TRUE(worker->startThreadAndWait());
    ASSERT_EQ(OvOfficeServer::instance(), nullptr);
    applicationReadyHooks().run();
    // The hooks gave the weather service its public default: the rest of
    // this program keeps to no address.
    OvConfiger::instance()->setConfigValue(OvParseWeatherData::addressSetting, QString());
    OvOfficeServer *made = OvOfficeServer::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->linkThread(), worker);
    EXPECT_TRUE(QTest::qWaitFor([made] { return !made->serverName().isEmpty(); }, waitMs));
    applicationExitHooks().run();
    EXPECT_EQ(OvOfficeServer::instance(), nullptr);
    worker->quit();
    worker->wait();
}

TEST_F(OfficeServerTest, OneKeyGivesOneLinkWhileItsDispatcherLives)
{
    makeHub();
    auto first = link(OvOfficeTransfer::PresentationPictures, "/cache/a");
    auto again = link(OvOfficeTransfer::PresentationPictures, "/cache/a");
    EXPECT_EQ(first, again);
    ASSERT_TRUE(waitEvents(2));
    EXPECT_EQ(hub->liveLinkCount(), 1);
    first->quit();
    ASSERT_TRUE(waitLinks(0));
    first.reset();
    again.reset();
    auto fresh = link(OvOfficeTransfer::PresentationPictures, "/cache/a");
    ASSERT_TRUE(waitEvents(4));
    EXPECT_EQ(events.count("start office1"), 2);
    fresh->quit();
    EXPECT_TRUE(waitLinks(0));
}

TEST_F(OfficeServerTest, SlotsOfEndedLinksAreReusedFirstInFirstOut)
{
    makeHub();
    auto a = link();
    auto b = link();
    auto c = link();
    ASSERT_TRUE(waitEvents(6));
    EXPECT_EQ(events.filter("start"), QStringList({"start office1", "start office2", "start office3"}));
    b->quit();
    ASSERT_TRUE(waitLinks(2));
    auto d = link();
    ASSERT_TRUE(waitEvents(8));
    EXPECT_EQ(events.filter("start").last(), "start office2");
    for (auto &dispatcher : {a, c, d})
        dispatcher->quit();
    EXPECT_TRUE(waitLinks(0));
}

TEST_F(OfficeServerTest, ARunnerThatNeverIdentifiesFreesTheQueueAfterItsTimeOut)
{
    setScript("");  // connects, never writes its link id
    OvRunnerHubOptions options;
    options.timeouts.connectMs = 400;
    options.linkIdTimeoutMs = 100;
    makeHub(options);
    auto a = link();
    auto b = link();
    ASSERT_TRUE(waitEvents(4));
    EXPECT_EQ(events, QStringList({"start office1", "done 1 启动转换器失败", "start office2",
                                   "done 1 启动转换器失败"}));
    EXPECT_TRUE(waitLinks(0));
}

TEST_F(OfficeServerTest, AMissingRunnerFailsItsLink)
{
    makeHub();
    QFile::remove(dir.filePath("OvOfficeRunner"));
    auto a = link();
    ASSERT_TRUE(waitEvents(2));
    EXPECT_EQ(events.last(), "done 1 未找到OvOfficeRunner.exe");
    EXPECT_TRUE(waitLinks(0));
}

TEST_F(OfficeServerTest, AMissingWebPageRunnerFailsAtOnceAndHoldsNoOtherStart)
{
    // With the full connect time-out: a missing runner must not wait for it.
    makeHub();
    QFile::remove(dir.filePath("OvBrowserRunner"));
    QElapsedTimer clock;
    clock.start();
    auto page = hub->browserLink(BrowserParams());
    QObject::connect(page.get(), &OvBrowserDispacher::transDone, page.get(),
                     [this](int result, const QString &reason) { events << QString("done %1 %2").arg(result).arg(reason); });
    auto office = link();
    ASSERT_TRUE(waitEvents(4));
    const qint64 allDoneMs = clock.elapsed();
    EXPECT_EQ(events, QStringList({"start ", "done 1 未找到OvBrowserRunner", "start office1", "done 0 ok"}));
    // Far below the 10 s connect time-out even on a loaded machine.
    EXPECT_LT(allDoneMs, OvCrossProcessTransfer::Timeouts().connectMs / 2);
    RecordProperty("missingRunnerThenOfficeRunnerUpMs", int(allDoneMs));
}

TEST_F(OfficeServerTest, ProjectClosingDropsTheWaitingStartsOnly)
{
    setScript("await:1;sleep:500;send:0:up");
    makeHub();
    auto a = link();
    auto b = link();
    auto c = link();
    ASSERT_TRUE(waitEvents(1));
    OvMsgEngine::instance()->sendSignal(OvOfficeServer::projectClosingMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub->waitingStartCount() == 0; }, waitMs));
    ASSERT_TRUE(waitEvents(2));
    EXPECT_EQ(events, QStringList({"start office1", "done 0 up"}));

    // A request after the closing is queued as usual.
    auto d = link();
    ASSERT_TRUE(waitEvents(4));
    EXPECT_EQ(events.at(2), "start office4");
    for (auto &dispatcher : {a, b, c, d})
        dispatcher->quit();
    EXPECT_TRUE(waitLinks(0));
}

TEST_F(OfficeServerTest, AWebPageLinkCarriesItsParametersReportsAndRequests)
{
    setScript("send:0:1920X1080X42;loaded:  Title :https://example.org/;settingdone:https://example.org/b;await:12");
    makeHub();
    BrowserParams params;
    params.memoryKey = "{web-item}";
    auto dispatcher = hub->browserLink(params);
    QSignalSpy done(dispatcher.get(), &OvBrowserDispacher::transDone);
    QSignalSpy loaded(dispatcher.get(), &OvBrowserDispacher::loadFinished);
    QSignalSpy setting(dispatcher.get(), &OvBrowserDispacher::settingDone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 1 && setting.size() == 1; }, waitMs));
    EXPECT_EQ(done.at(0).at(0).toInt(), 0);
    EXPECT_EQ(done.at(0).at(1).toString(), "1920X1080X42");
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.at(0).at(0).toString(), "Title");
    EXPECT_EQ(loaded.at(0).at(1).value<QImage>().size(), QSize(8, 4));
    EXPECT_EQ(loaded.at(0).at(2).toString(), "https://example.org/");
    const auto received = setting.at(0).at(0).value<BrowserParams>();
    EXPECT_EQ(received.currentAddress, "https://example.org/b");
    EXPECT_EQ(received.pageSize, QSize(1280, 720));
    EXPECT_TRUE(waitLogged("key:{web-item}"));

    dispatcher->setMute(true);
    dispatcher->changeUrl("https://example.org/c");
    dispatcher->updateParams(params);
    dispatcher->enterSetting();
    dispatcher->requestWholeImage();
    EXPECT_TRUE(waitLogged("12"));
    for (const char *type : {"9", "11", "13", "14"})
        EXPECT_TRUE(runnerLog().contains(type)) << type;
    dispatcher->quit();
    EXPECT_TRUE(waitLogged("5"));
    EXPECT_TRUE(waitLinks(0));
}

// Push streams against the recording player. The output's: settings that
// cannot push fail without making a stream output and say so in the status
// bar; a stream whose start failed is started again by a stage cut's sender
// refresh, and a running one is only fed the output's pictures anew; a
// project's stored stream starts when the project is open and stops before
// it closes. The real stage's live push, as the push-stream dialog sets it:
// nothing while no project is open, then the stage's program canvases;
// remote control's push follows the work mode's stage.
#include "MonitorManagerFixture.h"

#include "displays/OvDisplaysOutputSenders.h"
#include "displays/OvMonitorPushStreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "displays/OvStagePushSreamItem.h"
#include "msgbus/OvAnyDataEvent.h"
#include "OvHostStageRegistry.h"
#include "programs/OvProgramItem.h"
#include "shell/OvProjectStateProbe.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvProgramCanvas.h"
#include "shell/OvShellMessageIds.h"
#include "stage/OvStageOutputSenders.h"
#include "stage/OvVideoPlayerBinding.h"
#include "support/OvBusRecorder.h"
#include "support/OvQtPrinters.h"
#include "support/OvScopedSetting.h"
#include "support/OvWaitUntil.h"
#include "support/RecordingPlayer.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTimer>

#include <thread>

using namespace MonitorTest;
using MediaTest::RecordingOutput;

namespace {

const QString address = QStringLiteral("rtmp://127.0.0.1:1935/live/show");

struct PushStreamTest : MonitorManagerTest
{
    void SetUp() override
    {
        MonitorManagerTest::SetUp();
        output = addOutput(QStringLiteral("Push"), rect(0, 0, 1920, 1080));
        manager()->releaseAnalogMonitor(output->bindedAnalog());
    }
    void TearDown() override
    {
        // The output manager and its push stream outlive the test.
        push()->loadSettings(st_PushStreamStru());
        push()->stopPush();
        push()->waitUntilSettled();
        MonitorManagerTest::TearDown();
    }
    static OvMonitorPushStreamItem *push() { return manager()->pushStreamManager()->monitorPush(); }
    st_PushStreamStru on() const
    {
        st_PushStreamStru settings;
        settings.address = address;
        settings.monitor = output->safeId();
        settings.resolution = QStringLiteral("640*360");
        settings.videoRate = 2048;
        settings.enable = true;
        return settings;
    }
    void apply(const st_PushStreamStru &settings)
    {
        push()->applySettings(settings);
        push()->waitUntilSettled();
    }

    MediaTest::RecordingPlayer player;
    PlayerLoader loader{&player};
    OvMonitorItem *output = nullptr;
};

QStringList started(const QString &url)
{
    return {QStringLiteral("SetVideoInput(0)"), QStringLiteral("SetVideoEncodeParam(0,640,360,25,2048)"),
            QStringLiteral("SetOutputUrl(%1)").arg(url), QStringLiteral("Start")};
}

} // namespace

TEST_F(PushStreamTest, SettingsThatCannotPushFailWithoutAStreamOutputAndSaySo)
{
    struct Case
    {
        const char *why;
        QString address;
        bool knownOutput;
        QString resolution;
        int rate;
        int storedRate;
    };
    const Case cases[] = {
        {"no address", QString(), true, QStringLiteral("640*360"), 3072, 3072},
        {"no live output", address, false, QStringLiteral("640*360"), 128, 256},
        {"no picture size", address, true, QStringLiteral("640x360"), 512, 512},
        {"a picture too small", address, true, QStringLiteral("8*8"), 512, 512},
        {"a local file", QStringLiteral("file:///tmp/pushed.flv"), true, QStringLiteral("640*360"), 512, 512},
        {"no server", QStringLiteral("rtmp:///live/show"), true, QStringLiteral("640*360"), 512, 512},
    };
    for (const Case &tried : cases) {
        SCOPED_TRACE(tried.why);
        OvBusRecorder bus({OvShellMsg::StatusText});
        st_PushStreamStru settings = on();
        settings.address = tried.address;
        settings.resolution = tried.resolution;
        settings.videoRate = tried.rate;
        if (!tried.knownOutput)
            settings.monitor = QStringLiteral("{gone-output}");
        apply(settings);
        EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushSetupFailed);
        EXPECT_TRUE(push()->hasFailed());
        EXPECT_EQ(push()->settings().videoRate, tried.storedRate);
        EXPECT_EQ(push()->settings().monitor,
                  tried.knownOutput ? output->safeId() : QStringLiteral("{nullptr_guid}"));
        EXPECT_TRUE(player.streamOutputs.isEmpty()) << "no stream output is made for nothing to push";
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(bus.texts.contains(QStringLiteral("无法连接到服务器"))) << bus.texts.join('|').toStdString();
        push()->loadSettings(st_PushStreamStru());
    }
}

TEST_F(PushStreamTest, AStageCutStartsAFailedStreamAgainAndFeedsARunningOneWithoutARestart)
{
    OvDisplaysOutputSenders senders(manager());
    OvStageOutputSenders::install(&senders);
    player.streamStart = E_FAIL;
    apply(on());
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushFailed);
    ASSERT_EQ(player.streamOutputs.size(), 1);
    EXPECT_EQ(player.streamOutputs[0]->calls, started(address));

    // The server answers now: the cut's refresh stops the failed output and
    // starts a new one.
    player.streamStart = S_OK;
    EXPECT_EQ(OvStageOutputSenders::instance()->refresh(), 1);
    push()->waitUntilSettled();
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushStreaming);
    EXPECT_TRUE(push()->isRunning());
    ASSERT_EQ(player.streamOutputs.size(), 2);
    EXPECT_TRUE(player.removedSenders.contains(player.streamOutputs[0]));
    EXPECT_EQ(player.streamOutputs[0]->calls.last(), QStringLiteral("Stop"));
    EXPECT_EQ(player.streamOutputs[1]->calls, started(address));

    // Running: the next cut feeds the output's pictures and starts nothing.
    EXPECT_EQ(OvStageOutputSenders::instance()->refresh(), 0);
    push()->waitUntilSettled();
    EXPECT_EQ(player.streamOutputs.size(), 2);
    EXPECT_EQ(player.streamOutputs[1]->calls, started(address) << QStringLiteral("SetVideoInput(0)"));

    // The player core's report of a stream that gave up makes it a failed
    // one again, which the next cut restarts.
    // A report is about one output: another's, or a bare state, changes nothing here.
    const auto report = [](const void *about) {
        OvMsgEngine::instance()->sendMessage(OvMonitorPushStreamItem::StateReported,
                                             OvVideoPlayerBinding::PushStreamReport{OvMonitorPushStreamItem::PushFailed, about},
                                             false);
    };
    const int elsewhere = 0;
    report(&elsewhere);
    OvMsgEngine::instance()->sendMessage(OvMonitorPushStreamItem::StateReported, int(OvMonitorPushStreamItem::PushFailed),
                                         false);
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushStreaming);
    report(static_cast<IOrvaneOutput *>(player.streamOutputs[1]));
    EXPECT_TRUE(push()->hasFailed());
    EXPECT_EQ(OvStageOutputSenders::instance()->refresh(), 1);
    push()->waitUntilSettled();
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushStreaming);
    EXPECT_EQ(player.streamOutputs.size(), 3);
    OvStageOutputSenders::install(nullptr);
}

TEST_F(PushStreamTest, AProjectsStoredStreamStartsWhenItIsOpenAndStopsBeforeItCloses)
{
    OvDataPack stored;
    stored.setName(QStringLiteral("pushStream"));
    stored.setValue(QStringLiteral("key"), OvPushStreamManager::monitorItemKey);
    on().pack(stored);
    manager()->pushStreamManager()->unpack(stored);
    EXPECT_TRUE(player.streamOutputs.isEmpty()) << "loading starts nothing";
    const OvDataPack written = manager()->pushStreamManager()->item(OvPushStreamManager::monitorItemKey);
    for (const char *key : {"address", "monitor", "resolution", "fps", "videoRate", "enable"})
        EXPECT_EQ(written.value(QLatin1String(key)), stored.value(QLatin1String(key))) << key;

    OvMsgEngine::instance()->sendMessage(OvShellMsg::ProjectOpen, std::any(), false);
    push()->waitUntilSettled();
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushStreaming);
    ASSERT_EQ(player.streamOutputs.size(), 1);

    OvMsgEngine::instance()->sendMessage(OvShellMsg::ProjectClosing, std::any(), false);
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushIdle) << "stopped before the close goes on";
    EXPECT_EQ(player.streamOutputs[0]->calls.last(), QStringLiteral("Stop"));
    EXPECT_TRUE(player.removedSenders.contains(player.streamOutputs[0]));
}

TEST_F(PushStreamTest, TheStagesLivePushWaitsForAnOpenProjectAndPushesTheStagesProgramCanvases)
{
    OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
        return OvCreateStage(&id, &name);
    }));
    ASSERT_NE(OvStageManager::instance()->stage(OvStageItem::realOutputGuid), nullptr);
    long tokens[2] = {};
    OvProgramItem first(QStringLiteral("{live-1}"), QStringLiteral("One")), second(QStringLiteral("{live-2}"), QStringLiteral("Two"));
    OvTest::ProgramCanvas one(reinterpret_cast<IOrvaneRenderTarget *>(&tokens[0]), QStringLiteral("One"));
    OvTest::ProgramCanvas two(reinterpret_cast<IOrvaneRenderTarget *>(&tokens[1]), QStringLiteral("Two"));
    one.setProgram(&first);
    two.setProgram(&second);
    StageCanvases canvases;
    canvases.canvases = {&one, &two};
    OvRealStageCanvases::install(&canvases);
    OvPushSreamItem *live = manager()->pushStreamManager()->pushItem(OvPushStreamManager::stageItemKey);
    ASSERT_NE(dynamic_cast<OvStagePushSreamItem *>(live), nullptr);
    OvDataPack edited = manager()->pushStreamManager()->item(OvPushStreamManager::stageItemKey);
    on().pack(edited);

    manager()->pushStreamManager()->applySettings(OvPushStreamManager::stageItemKey, edited);
    live->waitUntilSettled();
    EXPECT_EQ(live->state(), OvPushSreamItem::PushIdle) << "no project is open";
    EXPECT_TRUE(player.streamOutputs.isEmpty());

    static int state = OvProjectState::Open;
    OvProjectStateProbe::install([] { return state; });
    OvDisplaysOutputSenders senders(manager());
    OvStageOutputSenders::install(&senders);
    EXPECT_EQ(OvStageOutputSenders::instance()->refresh(), 1) << "an enabled stage push that does not run starts";
    live->waitUntilSettled();
    EXPECT_EQ(live->state(), OvPushSreamItem::PushStreaming);
    ASSERT_EQ(player.streamOutputs.size(), 1);
    EXPECT_EQ(player.streamOutputs[0]->calls, QStringList({QStringLiteral("SetVideoInput(2)"),
                                                           QStringLiteral("SetVideoEncodeParam(0,640,360,25,2048)"),
                                                           QStringLiteral("SetOutputUrl(%1)").arg(address),
                                                           QStringLiteral("Start")}));
    EXPECT_EQ(player.streamOutputs[0]->objects,
              std::vector<IOrvaneRenderObject *>({reinterpret_cast<IOrvaneRenderObject *>(&tokens[0]),
                                                  reinterpret_cast<IOrvaneRenderObject *>(&tokens[1])}));

    // A canvas that leaves is left out of the running stream's pictures.
    canvases.canvases = {&two};
    OvMsgEngine::instance()->sendMessage(OvStagePushSreamItem::CanvasRemoved, std::any(), false);
    EXPECT_EQ(player.streamOutputs[0]->calls.last(), QStringLiteral("SetVideoInput(1)"));
    EXPECT_EQ(live->state(), OvPushSreamItem::PushStreaming);
    EXPECT_EQ(player.streamOutputs[0]->listenMode, 0) << "the live push goes to its server";

    // Remote control's push waits for its viewer on this machine; the mode
    // is the push's alone and no record keeps it.
    OvPushSreamItem *remote = manager()->pushStreamManager()->pushItem(OvPushStreamManager::workStageItemKey);
    st_PushStreamStru listening = on();
    listening.listenMode = true;
    manager()->pushStreamManager()->applySettings(OvPushStreamManager::workStageItemKey, listening);
    remote->waitUntilSettled();
    EXPECT_EQ(remote->state(), OvPushSreamItem::PushStreaming);
    ASSERT_EQ(player.streamOutputs.size(), 2);
    EXPECT_EQ(player.streamOutputs[1]->listenMode, 1);
    EXPECT_FALSE(manager()->pushStreamManager()->item(OvPushStreamManager::workStageItemKey).contains(QStringLiteral("listenMode")));
    EXPECT_EQ(manager()->pushStreamManager()->item(OvPushStreamManager::workStageItemKey).value(QStringLiteral("address")).toString(),
              address);

    OvStageOutputSenders::install(nullptr);
    for (OvPushSreamItem *stagePush : {live, remote}) {
        stagePush->loadSettings(st_PushStreamStru());
        stagePush->stopPush();
        stagePush->waitUntilSettled();
    }
    OvProjectStateProbe::install(nullptr);
    OvRealStageCanvases::install(nullptr);
    OvStageManager::instance()->setImplementation({});
}

TEST_F(PushStreamTest, RemoteControlsPushPicturesTheStageOfTheWorkMode)
{
    auto *remote = dynamic_cast<OvStagePushSreamItem *>(
        manager()->pushStreamManager()->pushItem(OvPushStreamManager::workStageItemKey));
    ASSERT_NE(remote, nullptr);
    auto *live = dynamic_cast<OvStagePushSreamItem *>(manager()->pushStreamManager()->pushItem(OvPushStreamManager::stageItemKey));
    ASSERT_NE(live, nullptr);
    for (const bool real : {false, true}) {
        OvScopedSetting mode(QStringLiteral("RealMode"), real);
        OvMsgEngine::instance()->sendMessage(OvPushStreamManager::WorkModeChanged, std::any(), false);
        EXPECT_EQ(remote->stageId(), real ? OvStageItem::realOutputGuid : OvStageItem::preeditGuid) << real;
        EXPECT_EQ(live->stageId(), OvStageItem::realOutputGuid) << "the live push stays on the real stage";
    }
}

TEST_F(PushStreamTest, AFailureIsToldInABoxThatClosesItselfWhileThePushStaysUsable)
{
    OvMsgEngine::instance()->sendMessage(OvShellMsg::ProjectOpen, std::any(), false);
    OvTipDlg *box = push()->failureBox();
    ASSERT_NE(box, nullptr) << "made when a project is open";
    EXPECT_FALSE(box->isVisible());

    bool seenUp = false;
    OvMonitorPushStreamItem::State seenState = OvMonitorPushStreamItem::PushIdle;
    QTimer::singleShot(200, [&] {
        seenUp = box->isVisible();
        // The box's loop runs with the push's lock free.
        seenState = push()->state();
    });
    st_PushStreamStru settings = on();
    settings.address = QStringLiteral("file:///tmp/pushed.flv");
    apply(settings);
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushSetupFailed);
    QCoreApplication::sendPostedEvents();  // the queued telling runs the box until it closes itself
    EXPECT_TRUE(seenUp);
    EXPECT_EQ(seenState, OvMonitorPushStreamItem::PushSetupFailed);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(player.streamOutputs.isEmpty()) << "no stream output for a local file";
}

namespace PushQueueTest {

// The push states bus message 2801 carried, in order.
class StateLog : public QObject
{
public:
    StateLog() { OvMsgEngine::instance()->subscribe(this, OvMonitorPushStreamItem::StateChanged); }
    ~StateLog() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> states;

protected:
    void customEvent(QEvent *event) override
    {
        if (auto *any = dynamic_cast<OvAnyDataEvent *>(event))
            if (const int *state = any->valueAs<int>())
                states.append(*state);
    }
};

} // namespace PushQueueTest

TEST_F(PushStreamTest, EditsWhileAStartRunsLeaveOnlyTheLastSequenceAndAClosingProjectWaitsForBothJobs)
{
    QSemaphore gate;
    player.streamStartHold = [&gate] { gate.acquire(); };
    PushQueueTest::StateLog log;
    push()->applySettings(on());
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushStarting) << "the start runs on the worker";
    st_PushStreamStru second = on(), third = on();
    second.address = QStringLiteral("rtmp://127.0.0.1:1935/live/second");
    third.address = QStringLiteral("rtmp://127.0.0.1:1935/live/third");
    push()->applySettings(second);
    push()->applySettings(third);
    gate.release(2);
    push()->waitUntilSettled();
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushStreaming);
    ASSERT_EQ(player.streamOutputs.size(), 2) << "the middle edit's sequence was replaced, not run";
    EXPECT_EQ(player.streamOutputs[0]->calls, started(address) << QStringLiteral("Stop"));
    EXPECT_EQ(player.streamOutputs[1]->calls, started(third.address));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log.states, QList<int>({2, 6, 0, 2, 6})) << "each start and each job's end is posted once";

    // A project closes while the next start still connects: the close
    // returns once that start and the stop after it have both ended.
    st_PushStreamStru fourth = on();
    fourth.address = QStringLiteral("rtmp://127.0.0.1:1935/live/fourth");
    push()->applySettings(fourth);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return player.streamOutputs.size() == 3; }))
        << "the stop job ended and the start took a new output";
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        gate.release();
    });
    OvMsgEngine::instance()->sendMessage(OvShellMsg::ProjectClosing, std::any(), false);
    opener.join();
    EXPECT_EQ(push()->state(), OvMonitorPushStreamItem::PushIdle);
    EXPECT_EQ(player.streamOutputs[2]->calls, started(fourth.address) << QStringLiteral("Stop"));
    EXPECT_TRUE(player.removedSenders.contains(player.streamOutputs[2]));
    EXPECT_EQ(push()->output(), nullptr);
    player.streamStartHold = nullptr;
}

// NDI and Spout sends of an output against the recording player: the calls
// each configuration makes on the player core's sender, the inputs an
// output's screens and the real stage's canvases give, where the screens land
// in the sent frame, the Spout inputs rebuilt when a canvas goes, and the
// sends a stage cut starts again.
#include "MonitorManagerFixture.h"
#include "RecordingRenderItem.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvDisplaysOutputSenders.h"
#include "displays/OvMonitorSendInputs.h"
#include "displays/OvMonitorSender.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageOutputSenders.h"
#include "support/OvProgramCanvas.h"
#include "support/RecordingPlayer.h"

#include "interfaces/IOrvaneRenderTarget.h"

#include <cmath>
#include <memory>

using namespace MonitorTest;
using MediaTest::RecordingOutput;

namespace {

st_MonitorSendConfig sendConfig(bool on, int width = 1280, int height = 720, int fps = 25)
{
    st_MonitorSendConfig config;
    config.on = on;
    config.width = width;
    config.height = height;
    config.fps = fps;
    return config;
}

QStringList fed(int inputs, const QString &name, int width = 1280, int height = 720, int fps = 25)
{
    return {QStringLiteral("SetVideoInput(%1)").arg(inputs),
            QStringLiteral("SetVideoEncodeParam(0,%1,%2,%3,0)").arg(width).arg(height).arg(fps),
            QStringLiteral("SetOutputUrl(%1)").arg(name)};
}

QRectF box(const PointRect &r)
{
    return OvPointRectGeometry::pointRectToQRectF(r);
}

// The scale factors are single precision: a corner lands within a thousandth.
::testing::AssertionResult near(const PointRect &r, const QRectF &expected)
{
    const QRectF got = box(r);
    const bool close = std::abs(got.left() - expected.left()) < 1e-3 && std::abs(got.top() - expected.top()) < 1e-3
                       && std::abs(got.right() - expected.right()) < 1e-3
                       && std::abs(got.bottom() - expected.bottom()) < 1e-3;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.left() << "," << got.top() << " " << got.width() << "x"
                                         << got.height();
}

// Real-stage canvases showing programs; each has a distinct stand-in target
// that the recording sender only compares.
struct StageWithPrograms
{
    explicit StageWithPrograms(int count)
    {
        for (int i = 0; i < count; ++i) {
            programs.push_back(std::make_unique<OvProgramItem>(QStringLiteral("{p%1}").arg(i), QStringLiteral("P%1").arg(i)));
            canvases.push_back(std::make_unique<OvTest::ProgramCanvas>(
                reinterpret_cast<IOrvaneRenderTarget *>(&tokens[i]), QStringLiteral("C%1").arg(i)));
            canvases.back()->setProgram(programs.back().get());
            stage.canvases.append(canvases.back().get());
        }
        OvRealStageCanvases::install(&stage);
    }
    ~StageWithPrograms() { OvRealStageCanvases::install(nullptr); }
    IOrvaneRenderObject *object(int i) { return reinterpret_cast<IOrvaneRenderObject *>(&tokens[i]); }

    long tokens[40] = {};
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    std::vector<std::unique_ptr<OvTest::ProgramCanvas>> canvases;
    StageCanvases stage;
};

// The recording player that also makes window targets.
class WindowTargetPlayer : public MediaTest::RecordingPlayer
{
public:
    HRESULT CreateRenderTarget(IOrvaneRenderTarget **target) override
    {
        if (!makesTargets)
            return E_NOTIMPL;
        *target = &window;
        return S_OK;
    }
    HRESULT RemoveRenderTarget(IOrvaneRenderTarget *) override { return S_OK; }
    bool makesTargets = true;
    StandInRenderTarget window;
};

struct MonitorSendTest : MonitorManagerTest
{
    WindowTargetPlayer player;
    PlayerLoader loader{&player};

    RecordingOutput *ndi() { return player.ndiSenders.value(0); }
    RecordingOutput *spout() { return player.spoutSenders.value(0); }
    // An output without a window of its own, as a display station's is:
    // its sends take the screens over it (a window's send has its own tests).
    OvMonitorItem *addOutput(const QString &name, const PointRect &place)
    {
        OvMonitorItem *output = MonitorManagerTest::addOutput(name, place);
        if (output)
            manager()->releaseAnalogMonitor(output->bindedAnalog());
        return output;
    }
};

} // namespace

TEST_F(MonitorSendTest, AnEqualConfigurationDoesNothingUnlessForcedAndARunningSenderIsNotRestarted)
{
    OvMonitorItem *output = addOutput(QStringLiteral("LED-1"), rect(0, 0, 1920, 1080));
    ASSERT_TRUE(output->updateNDISetting(sendConfig(true), false));
    ASSERT_TRUE(ndi());
    EXPECT_EQ(ndi()->calls, fed(0, QStringLiteral("LED-1()")) << QStringLiteral("Start"));
    EXPECT_TRUE(output->getInfo().ndiConfig == sendConfig(true));

    ndi()->calls.clear();
    EXPECT_TRUE(output->updateNDISetting(sendConfig(true), false));
    EXPECT_TRUE(ndi()->calls.isEmpty());

    EXPECT_TRUE(output->updateNDISetting(sendConfig(true), true));
    EXPECT_EQ(ndi()->calls, fed(0, QStringLiteral("LED-1()"))) << "fed and named again, not restarted";

    ndi()->calls.clear();
    EXPECT_TRUE(output->updateNDISetting(sendConfig(true, 1920, 1080, 30), false));
    EXPECT_EQ(ndi()->calls, QStringList{QStringLiteral("Stop")} + fed(0, QStringLiteral("LED-1()"), 1920, 1080, 30)
                                << QStringLiteral("Start"))
        << "a new size needs a new run";
    EXPECT_EQ(player.ndiSenders.size(), 1);
    EXPECT_TRUE(player.spoutSenders.isEmpty()) << "the Spout send is its own";
}

TEST_F(MonitorSendTest, DisablingStopsAndKeepsTheSenderAndANeverSentOutputMakesNone)
{
    OvMonitorItem *quiet = addOutput(QStringLiteral("Quiet"), rect(0, 0, 1920, 1080));
    EXPECT_TRUE(quiet->updateSpoutSetting(sendConfig(false, 800, 600), false));
    EXPECT_TRUE(player.spoutSenders.isEmpty());
    EXPECT_EQ(quiet->getInfo().spoutConfig.width, 800);

    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 1920, 1080));
    ASSERT_TRUE(output->updateSpoutSetting(sendConfig(true), false));
    spout()->calls.clear();
    EXPECT_TRUE(output->updateSpoutSetting(sendConfig(false), false));
    EXPECT_EQ(spout()->calls, QStringList{QStringLiteral("Stop")});
    EXPECT_FALSE(output->isSending(OvMonitorSender::Spout));
    EXPECT_TRUE(output->updateSpoutSetting(sendConfig(true), false));
    EXPECT_EQ(player.spoutSenders.size(), 1) << "the stopped sender starts again";
    EXPECT_EQ(spout()->calls.last(), QStringLiteral("Start"));

    RecordingOutput *sender = spout();
    sender->AddRef();
    manager()->removeMonitor(output);
    EXPECT_EQ(sender->calls.last(), QStringLiteral("Stop"));
    EXPECT_EQ(player.removedSenders, (QList<IOrvaneOutput *>{sender}));
    sender->Release();
}

TEST_F(MonitorSendTest, AFailedStepReportsFalseAndKeepsTheOldConfigurationSoTheNextCallTriesAgain)
{
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 1920, 1080));
    player.refuseSenders = true;
    EXPECT_FALSE(output->updateNDISetting(sendConfig(true), false));
    EXPECT_FALSE(output->getInfo().ndiConfig.on);
    player.refuseSenders = false;
    ASSERT_TRUE(output->updateNDISetting(sendConfig(true), false)) << "not taken as done before";

    OvMonitorItem *second = addOutput(QStringLiteral("Second"), rect(0, 0, 1920, 1080));
    player.refuseSenders = false;
    ASSERT_TRUE(second->updateSpoutSetting(sendConfig(false), true));
    // The sender is made on the first enabled configuration; make it refuse.
    ASSERT_TRUE(second->updateSpoutSetting(sendConfig(true, 640, 360), false));
    spout()->inputResult = E_FAIL;
    EXPECT_FALSE(second->updateSpoutSetting(sendConfig(true, 800, 600), false));
    EXPECT_EQ(second->getInfo().spoutConfig.width, 640);
    spout()->inputResult = S_OK;
    spout()->startResult = E_FAIL;
    EXPECT_FALSE(second->updateSpoutSetting(sendConfig(true, 800, 600), false)) << "stopped for the new size, no start";
    EXPECT_FALSE(second->isSending(OvMonitorSender::Spout));
    spout()->startResult = S_OK;
    EXPECT_TRUE(second->updateSpoutSetting(sendConfig(true, 800, 600), false));
    EXPECT_TRUE(second->isSending(OvMonitorSender::Spout));
}

TEST_F(MonitorSendTest, OpenScreensTimesShowingCanvasesInScreenMajorOrder)
{
    StageWithPrograms stage(3);
    stage.programs[1]->setSwitchFlag(st_RenderRectInfo::SwitchOut);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(1920, 0, 1920, 1080));
    addScreen(QStringLiteral("S1"), rect(1920, 0, 960, 540));
    addScreen(QStringLiteral("Closed"), rect(2000, 100, 500, 500), true);
    addScreen(QStringLiteral("Touching"), rect(0, 0, 1920, 1080));
    OvMonitorItem *s2 = addScreen(QStringLiteral("S2"), rect(2880, 540, 960, 540));
    s2->getInfo().position = rect(10, 20, 300, 200);

    ASSERT_TRUE(output->updateNDISetting(sendConfig(true), false));
    ASSERT_EQ(ndi()->objects.size(), 4u);
    EXPECT_EQ(ndi()->objects, (std::vector<IOrvaneRenderObject *>{stage.object(0), stage.object(2), stage.object(0),
                                                                  stage.object(2)}));
    EXPECT_EQ(box(ndi()->sources[0]), QRectF(1920, 0, 960, 540)) << "the screen's layout rectangle";
    EXPECT_EQ(box(ndi()->sources[3]), QRectF(10, 20, 300, 200));
    EXPECT_TRUE(near(ndi()->targets[0], QRectF(0, 0, 640, 360)));
    EXPECT_TRUE(near(ndi()->targets[1], QRectF(0, 0, 640, 360)));
    EXPECT_TRUE(near(ndi()->targets[2], QRectF(640, 360, 640, 360)));
}

TEST_F(MonitorSendTest, AnOutputInAMonitorWindowSendsThatWindowAloneAtTheSendSize)
{
    StageWithPrograms stage(2);
    OvMonitorItem *output = addOutput(QStringLiteral("Shown"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("S"), rect(0, 0, 1920, 1080));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    ASSERT_TRUE(output->updateNDISetting(sendConfig(true, 800, 600, 10), false));
    ASSERT_EQ(ndi()->objects.size(), 1u);
    EXPECT_EQ(ndi()->objects[0], static_cast<IOrvaneRenderObject *>(&player.window));
    EXPECT_EQ(box(ndi()->sources[0]), QRectF()) << "all zero: the whole window";
    EXPECT_EQ(box(ndi()->targets[0]), QRectF(0, 0, 800, 600));
    EXPECT_EQ(ndi()->calls, fed(1, QStringLiteral("Shown()"), 800, 600, 10) << QStringLiteral("Start"));
    window->bindOutput(nullptr);
    manager()->releaseAnalogMonitor(window);
}

TEST_F(MonitorSendTest, AWindowWithoutARenderTargetIsStartedUnfed)
{
    player.makesTargets = false;
    OvMonitorItem *output = addOutput(QStringLiteral("Shown"), rect(0, 0, 1920, 1080));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    ASSERT_TRUE(output->updateSpoutSetting(sendConfig(true), false));
    EXPECT_EQ(spout()->calls, QStringList{QStringLiteral("Start")});
    window->bindOutput(nullptr);
    manager()->releaseAnalogMonitor(window);
}

TEST_F(MonitorSendTest, NoAreaNoScreenOrNoCanvasGivesNoInputsAndTheCoreTakesAtMostThirtyTwo)
{
    StageWithPrograms stage(1);
    st_MonitorInfoStru degenerate;
    degenerate.guid = QStringLiteral("{flat}");
    degenerate.name = QStringLiteral("Flat");
    OvMonitorItem *flat = manager()->addMonitor(degenerate);
    manager()->releaseAnalogMonitor(flat->bindedAnalog());
    addScreen(QStringLiteral("Over"), rect(-10, -10, 20, 20));
    EXPECT_TRUE(flat->updateNDISetting(sendConfig(true), false));
    EXPECT_EQ(ndi()->calls.first(), QStringLiteral("SetVideoInput(0)")) << "no division by a zero side";

    OvMonitorItem *wide = addOutput(QStringLiteral("Wide"), rect(0, 0, 4000, 100));
    for (int i = 0; i < 33; ++i)
        addScreen(QStringLiteral("N%1").arg(i), rect(100 * i + 10, 10, 50, 50));
    EXPECT_TRUE(wide->updateSpoutSetting(sendConfig(true), false));
    EXPECT_EQ(spout()->objects.size(), 32u);
}

TEST_F(MonitorSendTest, TargetsFollowATurnedOutputsOwnEdges)
{
    // An output turned by 90 degrees: its top edge runs down the page.
    PointRect turned{};
    turned.pt[0] = {100, 0};
    turned.pt[1] = {100, 200};
    turned.pt[2] = {0, 0};
    turned.pt[3] = {0, 200};
    const PointRect inside = rect(40, 50, 10, 20);
    const PointRect target = OvMonitorSendInputs::targetIn(turned, inside, 2.f, 3.f);
    EXPECT_DOUBLE_EQ(target.pt[0].x, 100.0) << "50 along the top edge, doubled";
    EXPECT_DOUBLE_EQ(target.pt[0].y, 180.0) << "60 in from the top edge, tripled";
}

TEST_F(MonitorSendTest, ARemovedCanvasRebuildsOnlyTheSpoutInputs)
{
    StageWithPrograms stage(2);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("S"), rect(0, 0, 1920, 1080));
    ASSERT_TRUE(output->updateNDISetting(sendConfig(true), false));
    ASSERT_TRUE(output->updateSpoutSetting(sendConfig(true), false));
    ndi()->calls.clear();
    spout()->calls.clear();
    stage.stage.canvases.removeAt(0);
    OvMsgEngine::instance()->sendPointer(OvMonitorItem::canvasRemovedMessage, nullptr, false);
    EXPECT_EQ(spout()->calls, QStringList{QStringLiteral("SetVideoInput(1)")});
    EXPECT_EQ(spout()->objects, (std::vector<IOrvaneRenderObject *>{stage.object(1)}));
    EXPECT_TRUE(ndi()->calls.isEmpty());
}

TEST(MonitorSenderName, IsTheOutputNameWithTheAddressInParentheses)
{
    EXPECT_EQ(OvMonitorSender::senderName(QStringLiteral("LED-1"), QStringLiteral("192.168.1.20")),
              QStringLiteral("LED-1(192.168.1.20)"));
    EXPECT_EQ(OvMonitorSender::senderName(QStringLiteral("LED-1"), QString()), QStringLiteral("LED-1()"));
}

// A player core that goes takes its senders with it: the output's sender
// object is not called again (feeding, stopping or naming it would reach a
// freed object), and the next start makes a sender on the present core.
TEST_F(MonitorSendTest, ASenderWhosePlayerHasGoneIsNeverCalledAgainAndTheNextStartMakesANewOne)
{
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 1920, 1080));
    ASSERT_TRUE(output->updateSpoutSetting(sendConfig(true), false));
    RecordingOutput *first = spout();
    ASSERT_TRUE(first);
    WindowTargetPlayer next;
    {
        PlayerLoader replaced(&next);
        first->calls.clear();
        EXPECT_EQ(output->spoutOutput(), nullptr);
        EXPECT_TRUE(output->updateSpoutSetting(sendConfig(false), false));
        EXPECT_FALSE(output->isSending(OvMonitorSender::Spout));
        EXPECT_TRUE(output->updateSpoutSetting(sendConfig(true), false));
        EXPECT_TRUE(first->calls.isEmpty()) << first->calls.join(QStringLiteral(", ")).toStdString();
        ASSERT_EQ(next.spoutSenders.size(), 1);
        EXPECT_EQ(next.spoutSenders.value(0)->calls.last(), QStringLiteral("Start"));
        EXPECT_EQ(output->spoutOutput(), next.spoutSenders.value(0));
        // The senders go while their core is installed.
        manager()->clearAll();
    }
    EXPECT_EQ(player.spoutSenders.size(), 1) << "the gone core made no other";
}

TEST_F(MonitorSendTest, AStageCutStartsAStoredSendThatDoesNotRunAndLeavesARunningOneAlone)
{
    OvDisplaysOutputSenders senders(manager());
    OvStageOutputSenders::install(&senders);
    // A project opened with the send on: the record has it, no sender runs.
    // (Adding an output applies every output's send, so the record changes
    // after both are there.)
    OvMonitorItem *output = addOutput(QStringLiteral("LED-1"), rect(0, 0, 1920, 1080));
    OvMonitorItem *quiet = addOutput(QStringLiteral("Quiet"), rect(0, 0, 1920, 1080));
    output->getInfo().ndiConfig = sendConfig(true);
    EXPECT_EQ(OvStageOutputSenders::instance()->refresh(), 1);
    ASSERT_TRUE(ndi());
    EXPECT_EQ(ndi()->calls, fed(0, QStringLiteral("LED-1()")) << QStringLiteral("Start"));
    EXPECT_EQ(player.ndiSenders.size(), 1) << "the output whose send is off gets none";
    EXPECT_FALSE(quiet->isSending(OvMonitorSender::Ndi));

    ndi()->calls.clear();
    EXPECT_EQ(OvStageOutputSenders::instance()->refresh(), 0);
    EXPECT_TRUE(ndi()->calls.isEmpty()) << "a running send is not cut off from its viewers";

    // Renamed, the sender runs under the old name until the next cut.
    output->getInfo().name = QStringLiteral("LED-2");
    EXPECT_EQ(OvStageOutputSenders::instance()->refresh(), 1);
    EXPECT_EQ(ndi()->calls, QStringList{QStringLiteral("Stop")} + fed(0, QStringLiteral("LED-2()"))
                                << QStringLiteral("Start"));
    OvStageOutputSenders::install(nullptr);
}

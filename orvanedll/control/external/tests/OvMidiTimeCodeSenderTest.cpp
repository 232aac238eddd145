// The MIDI time-code output: time codes of positions (wrapped, clamped,
// drop-frame at 29.97), and the bytes a pre-plan's timing sends through a
// real MIDI output while the real stage plays, pauses and stops, with the
// workers on the sender's own thread and a clock the test moves.
#include "ExternalControlTestSupport.h"
#include "MidiTestSupport.h"

#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvMidiTimeCodeSender.h"
#include "control/external/PreplanQFMFrameWorker.h"
#include "programs/OvProgramItem.h"

#include "support/OvScopedSetting.h"

#include <QSignalSpy>

#include <atomic>

namespace midiTimeCodeSenderTest {

using MidiTest::bytes;

struct CodeCase
{
    int rate;
    qint64 ms;
    int hour, minute, second, frame;
};

TEST(MidiTimeCode, PositionsBecomeTimeCodesWithinADayAndDropFrameAt2997)
{
    const CodeCase cases[] = {
        {1, 990, 0, 0, 0, 24},          {3, 990, 0, 0, 0, 29},         {0, 990, 0, 0, 0, 23},
        {1, 3600000, 1, 0, 0, 0},       {1, 3661020, 1, 1, 1, 1},      {1, -5000, 0, 0, 0, 0},
        {1, 25 * 3600000LL, 1, 0, 0, 0}, {2, 60060, 0, 1, 0, 2},        {2, 59059, 0, 0, 59, 0},
        {2, 600000, 0, 10, 0, 0},       {1, 20, 0, 0, 0, 1},
    };
    for (const CodeCase &c : cases) {
        const TCPacket code = OvQfmFrameWorker::msToTimeCode(c.rate, c.ms);
        EXPECT_EQ(code, TCPacket::make(c.rate, c.hour, c.minute, c.second, c.frame)) << c.rate << " " << c.ms;
    }
    EXPECT_EQ(OvQfmFrameWorker::msText(3600000), QStringLiteral("01:00:00:000"));
    EXPECT_EQ(OvQfmFrameWorker::msText(90061001), QStringLiteral("25:01:01:001"));
    EXPECT_EQ(OvQfmFrameWorker::frameBefore(TCPacket::make(1, 1, 0, 0, 0)), TCPacket::make(1, 0, 59, 59, 24));
}

class MidiTimeCodeSending : public ExternalControlTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        OvQfmFrameWorker::clock() = [this] { return now.load(); };
        OvMidiOut::probeWindowMs = 30;
        midi.backend.addOutput(QStringLiteral("Desk"));
        settings()->setConfigValue(QStringLiteral("MTCOutDevs"), QStringLiteral("Desk"));
        settings()->setConfigValue(QStringLiteral("MTCOutFPS"), 1);
        settings()->setConfigValue(QStringLiteral("MTCOutObj"), 0);
        in = std::make_unique<OvMidiIn>();
        out = std::make_unique<OvMidiOut>(in.get());
        sender = std::make_unique<OvMidiTimeCodeSender>(out.get());
        sender->startThread();
        prePlan = addPreplan(QStringLiteral("Show"));
        prePlan->setTimeCodeSend(true, 3600000);
    }
    void TearDown() override
    {
        sender.reset();
        out.reset();
        in.reset();
        OvQfmFrameWorker::clock() = [] { return QDateTime::currentMSecsSinceEpoch(); };
        for (const char *key : {"MTCOutDevs", "MTCOutFPS", "MTCOutObj"})
            settings()->removeConfigValue(QLatin1String(key));
        Fixture::TearDown();
    }
    void realStage(int state)
    {
        OvMsgEngine::instance()->sendMessage(&real, 2114, state, false);
        turn();
    }
    QList<QByteArray> sent() const { return midi.backend.sent(QStringLiteral("Desk")); }
    // Waits until the output has received this many messages.
    bool received(int count)
    {
        return OvTest::turnEventsUntil([&] { return sent().size() >= count; }, 3000);
    }

    std::atomic<qint64> now{1000};
    MidiTest::InstalledBackend midi;
    std::unique_ptr<OvMidiIn> in;
    std::unique_ptr<OvMidiOut> out;
    std::unique_ptr<OvMidiTimeCodeSender> sender;
    OvPrePlanMediaItem *prePlan = nullptr;
};

TEST_F(MidiTimeCodeSending, PreplanTimingStartsQuarterFramesPausesAndLocatesOnStop)
{
    QSignalSpy texts(sender.get(), &OvMidiTimeCodeSender::timeCodeSendString);
    sender->setPreplan(prePlan);
    sender->startPreplanTimeCode(prePlan->timeCodeOffset(), false, 600000);
    realStage(2);
    ASSERT_TRUE(received(2));
    EXPECT_EQ(MidiTest::hex(sent()), QStringLiteral("F0 7F 7F 01 01 21 00 00 00 F7 | FC"));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last()[0].toString(), QStringLiteral("01:00:00:000"));

    midi.backend.clearSent();
    realStage(0);
    ASSERT_TRUE(received(9));
    EXPECT_EQ(MidiTest::hex(sent().mid(0, 9)), QStringLiteral("FA | F1 00 | F1 10 | F1 20 | F1 30 | F1 40 | F1 50 | "
                                                              "F1 61 | F1 72"));
    now += 40;
    ASSERT_TRUE(received(17));
    EXPECT_EQ(MidiTest::hex(sent().mid(9, 8)), QStringLiteral("F1 01 | F1 10 | F1 20 | F1 30 | F1 40 | F1 50 | "
                                                              "F1 61 | F1 72"));
    EXPECT_TRUE(sender->isSendingPreplan());

    realStage(1);
    EXPECT_FALSE(sender->isSendingPreplan());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return sent().last() == bytes({0xFC}); }, 3000));
    const int paused = sent().size();
    now += 400;
    turn(50);
    EXPECT_EQ(sent().size(), paused) << "nothing while paused";
}

// The real stage's play state reaches the sender as a posted message, while
// opening a program and switching the pre-plan's time code on read the
// stage's state as it is now: a state change can arrive before, after or
// behind either of them. Every order has to leave the peer with the stage's
// own story: a stop locates at the offset and stops, the play after a stop
// starts and begins its cycle at piece 0, a pause stops, a resume continues.
enum class Step {
    Stage0,    // the real stage plays (its message waits in the queue)
    Stage1,    // pauses
    Stage2,    // stops
    Deliver,   // the queued messages arrive
    Open,      // a program of the pre-plan opens on the real stage
    SwitchOn,  // the pre-plan page switches its time code on
    NextFrame  // the clock moves on by one frame
};

struct OrderStep
{
    Step step;
    // What the peer hears from this step on; waiting for it lets the
    // queued messages arrive.
    QString heard;
};

struct OrderCase
{
    const char *name;
    std::vector<OrderStep> steps;
};

const QString play = QStringLiteral("FA | F1 00 | F1 10 | F1 20 | F1 30 | F1 40 | F1 50 | F1 61 | F1 72");
const QString nextFrame = QStringLiteral("F1 01 | F1 10 | F1 20 | F1 30 | F1 40 | F1 50 | F1 61 | F1 72");
const QString located = QStringLiteral("F0 7F 7F 01 01 21 00 00 00 F7 | FC");

const OrderCase orderCases[] = {
    {"in step",
     {{Step::Stage2, {}}, {Step::Deliver, {}}, {Step::Open, {}}, {Step::Stage0, {}}, {Step::Deliver, play},
      {Step::NextFrame, nextFrame}, {Step::Stage1, {}}, {Step::Deliver, QStringLiteral("FC")}, {Step::Stage0, {}},
      {Step::Deliver, QStringLiteral("FB")}, {Step::Stage2, {}}, {Step::Deliver, located}, {Step::Stage0, {}},
      {Step::Deliver, play}}},
    {"the stage plays before the program opens",
     {{Step::Stage0, {}}, {Step::Deliver, {}}, {Step::Open, QStringLiteral("FB")}, {Step::NextFrame, nextFrame},
      {Step::Stage2, {}}, {Step::Deliver, located}, {Step::Stage0, {}}, {Step::Deliver, play}}},
    {"the play waits behind the opening",
     {{Step::Stage2, {}}, {Step::Deliver, {}}, {Step::Stage0, {}}, {Step::Open, QStringLiteral("FB")},
      {Step::Deliver, {}}, {Step::NextFrame, nextFrame}, {Step::Stage2, {}}, {Step::Deliver, located},
      {Step::Stage0, {}}, {Step::Deliver, play}}},
    {"the stop waits behind switching on",
     {{Step::Stage2, {}}, {Step::Deliver, {}}, {Step::Open, {}}, {Step::Stage0, {}}, {Step::Deliver, play},
      {Step::NextFrame, nextFrame}, {Step::Stage2, {}}, {Step::SwitchOn, located}, {Step::Deliver, {}},
      {Step::Stage0, {}}, {Step::Deliver, play}}},
    {"the pause waits behind switching on",
     {{Step::Stage2, {}}, {Step::Deliver, {}}, {Step::Open, {}}, {Step::Stage0, {}}, {Step::Deliver, play},
      {Step::Stage1, {}}, {Step::SwitchOn, QStringLiteral("FC")}, {Step::Deliver, {}}, {Step::Stage0, {}},
      {Step::Deliver, QStringLiteral("FB")}, {Step::NextFrame, nextFrame}}},
    {"the stop comes before the program opens",
     {{Step::Stage0, {}}, {Step::Deliver, {}}, {Step::Stage2, {}}, {Step::Deliver, {}}, {Step::Open, {}},
      {Step::Stage0, {}}, {Step::Deliver, play}}},
    {"states come twice",
     {{Step::Stage2, {}}, {Step::Deliver, {}}, {Step::Open, {}}, {Step::Stage0, {}}, {Step::Stage0, {}},
      {Step::Deliver, play}, {Step::Stage2, {}}, {Step::Stage2, {}}, {Step::Deliver, located}, {Step::Stage0, {}},
      {Step::Deliver, play}}},
    {"a stop and a play wait behind a new opening",
     {{Step::Stage2, {}}, {Step::Deliver, {}}, {Step::Open, {}}, {Step::Stage0, {}}, {Step::Deliver, play},
      {Step::NextFrame, nextFrame}, {Step::Stage2, {}}, {Step::Stage0, {}},
      {Step::Open, QStringLiteral("FC | FB | ") + located + QStringLiteral(" | ") + play}}},
};

TEST_F(MidiTimeCodeSending, EveryOrderOfStageStatesAndOpeningTellsThePeerWhatTheStageDid)
{
    // Any program of the real output will do: the sender takes the pre-plan
    // the library holds for the real output.
    OvProgramItem opened(createGuid(), QStringLiteral("opened"));
    OvProgramItem *program = &opened;
    library.setRealPrePlan(prePlan);
    for (const OrderCase &order : orderCases) {
        SCOPED_TRACE(order.name);
        now = 1000;
        sender = std::make_unique<OvMidiTimeCodeSender>(out.get());
        sender->startThread();
        midi.backend.clearSent();
        int expected = 0;
        for (size_t index = 0; index < order.steps.size(); ++index) {
            const OrderStep &step = order.steps[index];
            switch (step.step) {
            case Step::Stage0: real.setPlayState(0); break;
            case Step::Stage1: real.setPlayState(1); break;
            case Step::Stage2: real.setPlayState(2); break;
            case Step::Deliver: turn(); break;
            case Step::Open: OvMsgEngine::instance()->sendPointerTo(1254, program, sender.get(), false); break;
            case Step::SwitchOn:
                OvMsgEngine::instance()->sendMessageTo(2622, std::make_tuple(true, prePlan), sender.get(), false);
                break;
            case Step::NextFrame: now += 40; break;
            }
            if (step.heard.isEmpty())
                continue;
            const int count = step.heard.count(QLatin1Char('|')) + 1;
            EXPECT_TRUE(received(expected + count)) << "step " << index;
            EXPECT_EQ(MidiTest::hex(sent().mid(expected)), step.heard) << "step " << index;
            expected += count;
        }
        turn();
        EXPECT_EQ(sent().size(), expected) << MidiTest::hex(sent().mid(expected)).toStdString();
    }
}

TEST_F(MidiTimeCodeSending, NothingIsSentWhenTheOutputObjectIsNone)
{
    OvScopedSetting none(QStringLiteral("MTCOutObj"), 2);
    sender->setPreplan(prePlan);
    sender->startPreplanTimeCode(prePlan->timeCodeOffset(), false, 600000);
    realStage(2);
    realStage(0);
    now += 200;
    turn(50);
    realStage(1);
    turn(20);
    EXPECT_TRUE(sent().isEmpty()) << MidiTest::hex(sent()).toStdString();
}

TEST_F(MidiTimeCodeSending, ALoopedPreplanStartsAgainAfterItsPeriod)
{
    PreplanQFMFrameWorker worker;
    worker.setSource(prePlan);
    worker.setLoop(true, 60000);
    now = 0;
    worker.startTick();
    now = 61000;
    EXPECT_EQ(worker.currentTimeCode(), TCPacket::make(1, 0, 0, 1, 0));
    worker.stopTick();
    now = 70000;
    EXPECT_EQ(worker.currentTimeCode(), TCPacket::make(1, 0, 0, 1, 0)) << "the stopwatch stopped";
}

} // namespace midiTimeCodeSenderTest

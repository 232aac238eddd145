// Time code through the invoker to the time-code manager and on to the real
// user-operation facade: LTC that starts, reaches an entry, jumps and is
// lost; a step of four frames that is no jump; offsets stored as int, float
// or text; MTC frames, locates that wait and restart their wait; stations
// that may not switch; no project open; and the sequence in use followed
// when an earlier one is removed.
#include "ExternalControlTestSupport.h"

#include "commands/OvTimeCodeManager.h"
#include "commands/OvTimecodePanelHooks.h"
#include "control/external/OvExternalControlInvoker.h"
#include "control/external/OvMtcDecoder.h"
#include "network/link/OvNetData.h"
#include "shell/OvSDNetwork.h"

#include "support/OvQtPrinters.h"

#include <QSignalSpy>

using namespace ExternalControlTest;

namespace TimeCodeManagerTest {

class TimeCodeSource : public OvExternalControlDevice
{
public:
    explicit TimeCodeSource(ECD_Type type) : OvExternalControlDevice(type) {}
    bool open(const ECD_ID &) override { return true; }
    bool close(const ECD_ID &) override { return true; }
    bool isOpened(const ECD_ID &) const override { return true; }
    void enumerate() override {}
    void send(int kind, const TCPacket &time)
    {
        emit timecodeAction(deviceType(), 0, kind, time.rate, time.hour, time.minute, time.second, time.frame);
    }
};

// A station of a given role, with or without a related master.
class StationRole : public OvSDNetwork
{
public:
    StationRole(int role, bool hasMaster) : m_role(role), m_hasMaster(hasMaster) { install(this); }
    ~StationRole() override { install(nullptr); }
    int localRole() const override { return m_role; }
    QStringList relatedConnectionNames(int mask) const override
    {
        return m_hasMaster && (mask & OvNetData::Master) ? QStringList{QStringLiteral("master")} : QStringList();
    }

private:
    int m_role;
    bool m_hasMaster;
};

struct RecordingPanel : OvTimecodePanelHooks, OvTimecodeToolBoxHooks
{
    void addToolBoxItem(const TimeCodePreplansOrder__ &) override {}
    void removeItem(int) override {}
    void setToolBoxItem(int, const TimeCodePreplansOrder__ &) override {}
    OvTimecodeToolBoxHooks *toolBox() override { return this; }
    void setUsefulIndex(int position) override { marked << position; }
    void setCurrentIndex(int) override {}
    void highlightEntry(int, int) override {}
    QList<int> marked;
};

constexpr auto at25 = [](int h, int m, int s, int f) { return TCPacket::make(1, h, m, s, f); };

class TimeCodeManagerFlow : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        manager()->clear();
        invoker.addDevice(&ltc);
        invoker.addDevice(&mtc);
        first = addPreplan(QStringLiteral("第一"));
        second = addPreplan(QStringLiteral("第二"));
        ASSERT_TRUE(first && second);
        manager()->appendOrder(sequence("{seq}", {{first->safeId(), "00:01:00:000"}, {second->safeId(), "00:05:00:000"}}));
        manager()->setOrderInUse(0);
        for (const char *key : {"LTCOffset", "MTCOffset"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        // The last LTC time survives between projects: start from a known one.
        ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 0, 0, 0));
        turn();
        takePosted();
    }
    void TearDown() override
    {
        manager()->clear();
        manager()->setPanel(nullptr);
        Fixture::TearDown();
    }
    static OvTimeCodeManager *manager() { return OvTimeCodeManager::instance(); }
    static TimeCodePreplansOrder__ sequence(const QString &guid, const QList<std::pair<QString, QString>> &entries)
    {
        TimeCodePreplansOrder__ order(guid, guid);
        for (const auto &entry : entries) {
            TimeCodePreplan__ made;
            made.resourceid = entry.first;
            made.unmomentString(entry.second);
            order.preplans.append(made);
        }
        return order;
    }
    // Frames one after another, each a frame on from the last.
    void run(TimeCodeSource &source, int kind, TCPacket from, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            source.send(kind, from);
            idleSwitches();
            turn(2);
            OvMtcDecoder::advanceFrame(from);
        }
    }
    QString opened(const OvPrePlanMediaItem *prePlan) const
    {
        return QStringLiteral("open %1 on %2").arg(prePlan->safeId(), CmdImpl::GlobalCtrl::RealStageGuid);
    }
    QStringList actions()
    {
        // The facade's note of the time-code opening is bookkeeping, not an action.
        QStringList kept;
        for (const QString &line : takePosted())
            if (!line.startsWith(QLatin1String("type ")) || line == QLatin1String("type 326"))
                kept << line;
        return kept;
    }

    OvExternalControlInvoker invoker;
    TimeCodeSource ltc{ECD_LtcIn};
    TimeCodeSource mtc{ECD_MidiIn};
    OvPrePlanMediaItem *first = nullptr;
    OvPrePlanMediaItem *second = nullptr;
};

TEST_F(TimeCodeManagerFlow, LtcStartsReachesAnEntryJumpsIntoTheNextAndIsLost)
{
    QSignalSpy shown(manager(), &OvTimeCodeManager::timeCodeStringChanged);
    ltc.send(OvTimeCodeManager::LtcStarted, TCPacket());
    EXPECT_EQ(actions(), QStringList{"play real"});
    // 00:00:59:00 is a jump from 00:00:00:00, but before every entry.
    run(ltc, OvTimeCodeManager::LtcFrame, at25(0, 0, 59, 0), 27);
    EXPECT_EQ(actions(), QStringList{opened(first)}) << "opened at 00:01:00:00 only";
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), (QVariantList{OvTimeCodeManager::LtcSource, QStringLiteral("00:01:00:040")}));

    ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 5, 0, 0));
    turn();
    EXPECT_EQ(actions(), (QStringList{opened(second), "type 326", "play real"}))
        << "the jump opens the entry it lands on, seeks its opening to the start, then plays";
    ltc.send(OvTimeCodeManager::LtcLost, TCPacket());
    EXPECT_EQ(actions(), QStringList{"pause real"});
}

TEST_F(TimeCodeManagerFlow, AJumpIntoAnEntryOpensItAndSeeksOnceItsOpeningEnded)
{
    ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 6, 0, 0));
    turn();
    EXPECT_EQ(actions(), (QStringList{opened(second), "type 326", "play real"}));
    EXPECT_TRUE(manager()->pendingSeekOpening().isEmpty()) << "the opening's copy was there to seek";
}

TEST_F(TimeCodeManagerFlow, FourFramesOnIsNoJumpAndOnlyTheFrameItselfFires)
{
    manager()->replaceOrder(0, sequence("{seq}", {{first->safeId(), "00:00:10:080"}}));
    run(ltc, OvTimeCodeManager::LtcFrame, at25(0, 0, 9, 24), 2);
    takePosted();
    ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 0, 10, 4));
    turn();
    EXPECT_TRUE(actions().isEmpty()) << "a step of 4 frames passes 00:00:10:02 without seeking";
    ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 0, 10, 10));
    turn();
    EXPECT_EQ(actions(), (QStringList{opened(first), "type 326", "play real"})) << "6 frames on is a jump into the entry";
}

// A new 25 fps signal comes labelled 30 fps until its first wrap: the
// change of rate at 00:01:00:00 is no jump, so the entry there opens by the
// trigger rule and nothing is sought again.
TEST_F(TimeCodeManagerFlow, TheRateFoundAtTheFirstWrapIsNoJump)
{
    manager()->replaceOrder(0, sequence("{seq}", {{first->safeId(), "00:00:30:000"}, {second->safeId(), "00:01:00:000"}}));
    run(ltc, OvTimeCodeManager::LtcFrame, TCPacket::make(3, 0, 0, 59, 20), 5);
    EXPECT_EQ(actions(), (QStringList{opened(first), "type 326", "play real"})) << "the signal's start seeks";
    ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 1, 0, 0));
    idleSwitches();
    turn();
    EXPECT_EQ(actions(), QStringList{opened(second)});
    ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 1, 3, 0));
    turn();
    EXPECT_EQ(actions(), (QStringList{opened(second), "type 326", "play real"})) << "a jump at one rate still seeks";
}

TEST_F(TimeCodeManagerFlow, TheOffsetIsMillisecondsWhetherStoredAsIntFloatOrText)
{
    for (const QVariant &stored : {QVariant(2000), QVariant(2000.7), QVariant(QStringLiteral("2000"))}) {
        settings()->setConfigValue(QStringLiteral("LTCOffset"), stored);
        EXPECT_EQ(OvTimeCodeManager::ltcOffset(), 2000) << stored.toString().toStdString();
        run(ltc, OvTimeCodeManager::LtcFrame, at25(0, 0, 57, 24), 2);
        EXPECT_EQ(actions(), QStringList{opened(first)}) << stored.toString().toStdString();
        ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 0, 0, 0));
        turn();
        takePosted();
    }
    settings()->setConfigValue(QStringLiteral("MTCOffset"), -1500.9);
    EXPECT_EQ(OvTimeCodeManager::mtcOffset(), -1500);
}

TEST_F(TimeCodeManagerFlow, StationsThatMayNotSwitchShowTimeCodeAndDoNothingElse)
{
    struct Case { int role; bool hasMaster; bool acts; };
    for (const Case &c : {Case{OvNetData::Backup, false, false}, Case{OvNetData::DisplayEnd, false, false},
                          Case{OvNetData::Slave, true, false}, Case{OvNetData::Slave, false, true},
                          Case{OvNetData::Master, false, true}}) {
        StationRole station(c.role, c.hasMaster);
        QSignalSpy shown(manager(), &OvTimeCodeManager::timeCodeStringChanged);
        ltc.send(OvTimeCodeManager::LtcStarted, TCPacket());
        run(ltc, OvTimeCodeManager::LtcFrame, at25(0, 0, 59, 24), 2);
        ltc.send(OvTimeCodeManager::LtcLost, TCPacket());
        EXPECT_EQ(shown.count(), 2) << c.role;
        const QStringList expected = c.acts ? QStringList{"play real", opened(first), "pause real"} : QStringList();
        EXPECT_EQ(actions(), expected) << "role " << c.role << " master " << c.hasMaster;
        ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 0, 0, 0));
        turn();
        takePosted();
    }
}

TEST_F(TimeCodeManagerFlow, MtcFramesFireAndALocateFarAwaySeeksAfterItsWait)
{
    QSignalSpy shown(manager(), &OvTimeCodeManager::timeCodeStringChanged);
    mtc.send(OvTimeCodeManager::MtcFrame, at25(0, 1, 0, 0));
    idleSwitches();
    turn();
    EXPECT_EQ(actions(), QStringList{opened(first)});
    EXPECT_EQ(shown.last(), (QVariantList{OvTimeCodeManager::MtcSource, QStringLiteral("00:01:00:000")}));
    mtc.send(OvTimeCodeManager::MtcQuarterFrame, at25(0, 1, 0, 6));
    EXPECT_EQ(shown.last().at(1).toString(), QStringLiteral("00:01:00:060"));

    mtc.send(OvTimeCodeManager::MtcLocate, at25(0, 1, 0, 3));
    EXPECT_FALSE(manager()->seekTimer().isActive()) << "within four frames: shown, not sought";
    mtc.send(OvTimeCodeManager::MtcLocate, at25(0, 5, 30, 0));
    EXPECT_TRUE(manager()->seekTimer().isActive());
    EXPECT_TRUE(actions().isEmpty()) << "the seek waits";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !manager()->seekTimer().isActive(); }));
    turn();
    EXPECT_EQ(actions(), (QStringList{opened(second), "type 326"})) << "no play follows an MTC seek";

    mtc.send(OvTimeCodeManager::MtcStop, TCPacket());
    mtc.send(OvTimeCodeManager::MtcContinue, TCPacket());
    EXPECT_EQ(actions(), (QStringList{"pause real", "play real"}));
}

TEST_F(TimeCodeManagerFlow, NothingHappensWhileNoProjectIsOpen)
{
    projects.closeProject();
    QSignalSpy shown(manager(), &OvTimeCodeManager::timeCodeStringChanged);
    ltc.send(OvTimeCodeManager::LtcStarted, TCPacket());
    ltc.send(OvTimeCodeManager::LtcFrame, at25(0, 1, 0, 0));
    mtc.send(OvTimeCodeManager::MtcFrame, at25(0, 1, 0, 0));
    turn();
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(TimeCodeManagerFlow, RemovingAnEarlierSequenceKeepsTheOneInUse)
{
    RecordingPanel panel;
    manager()->setPanel(&panel);
    manager()->clear();
    manager()->appendOrder(sequence("{a}", {{first->safeId(), "00:01:00:000"}}));
    manager()->appendOrder(sequence("{b}", {{second->safeId(), "00:01:00:000"}}));
    manager()->setOrderInUse(1);
    QSignalSpy moved(manager(), &OvTimeCodeManager::usefulItemIndexChanged);
    ASSERT_TRUE(manager()->removeOrder(0));
    EXPECT_EQ(manager()->orderInUse(), 0);
    EXPECT_EQ(manager()->orders().at(0).guid, QStringLiteral("{b}"));
    EXPECT_EQ(panel.marked, QList<int>{0}) << "the tool box's in-use mark follows";
    ASSERT_EQ(moved.count(), 1);
    run(ltc, OvTimeCodeManager::LtcFrame, at25(0, 0, 59, 24), 2);
    EXPECT_EQ(actions(), (QStringList{opened(second)})) << "the sequence in use, not the one now at its old place";

    ASSERT_TRUE(manager()->removeOrder(0));
    EXPECT_EQ(manager()->orderInUse(), -1) << "removing the sequence in use leaves none";
}

} // namespace TimeCodeManagerTest

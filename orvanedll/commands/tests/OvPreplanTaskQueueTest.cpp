// The facade's pre-plan task queue, driven by the switch detector as the
// product drives it (bus messages 1701 and 1702 around a pre-plan switch):
// one opening at a time, only the newest waiting one runs, the pre-edit
// stages open without a fade, a control end can keep an opening to itself,
// closing the project drops what waits, and an opening that ends without a
// switch (refused, or no switch started) or whose switch never ends does
// not hold the queue.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandOpenPreplan.h"

#include "programs/OvSwitchDetector.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include <QElapsedTimer>

using namespace CmdImpl::GlobalCtrl;
using CmdImpl::UserCommand::OpenPreplan;

namespace {

class PreplanTaskQueueTest : public CommandsTest::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        facade = std::make_unique<OvUserCallerImpl>();
        facade->setPostObserver([this](const OvCMD::CommandPtr &command) {
            if (auto open = std::dynamic_pointer_cast<OpenPreplan>(command))
                posted.push_back(open);
        });
        detector = OvSwitchDetector::instance();
        // An earlier suite's switch that never completed (no player core
        // finishes its cut) would hold every opening: end it.
        for (int end : {OvSwitchDetector::MsgPreplanEnd, OvSwitchDetector::MsgReplaceEnd, OvSwitchDetector::MsgOutputEnd,
                        OvSwitchDetector::MsgBlackEnd, OvSwitchDetector::MsgProgramEnd})
            if (!detector->isIdle())
                OvMsgEngine::instance()->sendMessage(end, std::any(), false);
        ASSERT_TRUE(detector->isIdle());
    }
    void TearDown() override
    {
        endSwitch();
        facade.reset();
        OvUserCallerImpl::taskWatchdogMs = 20000;
    }
    void beginSwitch()
    {
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanBegin, QVariant(), true);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !detector->isIdle(); }));
    }
    void endSwitch()
    {
        if (detector->isIdle())
            return;
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanEnd, QVariant(), true);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return detector->isIdle(); }));
    }
    QStringList postedPreplans() const
    {
        QStringList guids;
        for (const auto &open : posted)
            guids << open->prePlanGuid();
        return guids;
    }

    std::unique_ptr<OvUserCallerImpl> facade;
    std::vector<std::shared_ptr<OpenPreplan>> posted;
    OvSwitchDetector *detector = nullptr;
};

TEST_F(PreplanTaskQueueTest, AnIdleQueuePostsAtOnceAndARefusedOpeningDoesNotHoldIt)
{
    const QString first = createGuid();
    facade->openPreplan(first, RealStageGuid, 1, 0);
    EXPECT_EQ(postedPreplans(), QStringList{first}) << "posted in the same call";
    // The pre-plan is not there: its precondition refuses it, and the queue
    // is free again for the next opening.
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !facade->currentTask(); }, 5000));
    const QString second = createGuid();
    facade->openPreplan(second, RealStageGuid, 1, 0);
    EXPECT_EQ(postedPreplans(), (QStringList{first, second}));
}

TEST_F(PreplanTaskQueueTest, WhileASwitchRunsOnlyTheNewestWaitingOpeningRunsWhenItEnds)
{
    beginSwitch();
    const QStringList waiting{createGuid(), createGuid(), createGuid()};
    for (const QString &guid : waiting)
        facade->openPreplan(guid, RealStageGuid, 1, 0);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(facade->pendingTaskCount(), 3);

    // A report other than "no switch" changes nothing.
    facade->onSwitchTypeChanged(OvSwitchDetector::BlackScreen);
    EXPECT_TRUE(posted.empty());

    endSwitch();
    EXPECT_EQ(postedPreplans(), QStringList{waiting.last()}) << "the older ones never run";
    EXPECT_EQ(facade->pendingTaskCount(), 0);
}

TEST_F(PreplanTaskQueueTest, PreEditStagesOpenWithoutAFadeAndTheRealStageKeepsItsMode)
{
    const struct
    {
        QString stage;
        int mode;
        int expectedMode;
        bool expectedPlay;
    } cases[] = {
        {PreeditStageGuid, 1, 0, false},
        {W6PreviewStageGuid, 2, 0, false},
        {RealStageGuid, 1, 1, true},
    };
    for (const auto &entry : cases) {
        posted.clear();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !facade->currentTask(); }, 5000));
        facade->openPreplan(createGuid(), entry.stage, entry.mode, 0);
        ASSERT_EQ(posted.size(), 1u) << entry.stage.toStdString();
        EXPECT_EQ(posted.front()->openMode(), entry.expectedMode);
        EXPECT_EQ(posted.front()->playFlag(), entry.expectedPlay);
        EXPECT_EQ(posted.front()->args().value(OvDataPack::positionalKey(7)).toInt(), entry.expectedMode);
    }
}

TEST_F(PreplanTaskQueueTest, AControlEndKeepsAnOpeningToItselfOnlyWhenAsked)
{
    const struct
    {
        int role;
        int keepLocal;
        int syncWord;
    } cases[] = {{1, 1, 0}, {1, 0, 0x17}, {2, 1, 0x17}};
    for (const auto &entry : cases) {
        // The station network service on a real core of that role, kept to
        // 127.0.0.1 by a discovery target there that nobody answers.
        OvTest::setStationSettings(QStringLiteral("station"), entry.role);
        const QList<quint16> ports = OvTest::freeUdpPorts(2);
        OvTest::StationService station(
            OvTest::loopbackStationSetup(QStringLiteral("station"), ports[0], {ports[1]}, "secret"));
        ASSERT_TRUE(station.start());
        ASSERT_EQ(station->localRole(), entry.role);
        beginSwitch();
        posted.clear();
        facade->openPreplan(createGuid(), RealStageGuid, 1, entry.keepLocal);
        endSwitch();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted.front()->syncFlagWord(), entry.syncWord) << "role " << entry.role;
    }
    // Without a network core nothing is kept local.
    beginSwitch();
    posted.clear();
    facade->openPreplan(createGuid(), RealStageGuid, 1, 1);
    endSwitch();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted.front()->syncFlagWord(), 0x17);
}

TEST_F(PreplanTaskQueueTest, ClosingTheProjectDropsWaitingOpeningsButNotTheRunningOne)
{
    beginSwitch();
    facade->openPreplan(createGuid(), RealStageGuid, 1, 0);
    facade->openPreplan(createGuid(), RealStageGuid, 1, 0);
    EXPECT_EQ(facade->pendingTaskCount(), 2);
    OvMsgEngine::instance()->sendMessage(OvUserCallerImpl::MsgProjectClosing, QString(), true);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return facade->pendingTaskCount() == 0; }));
    endSwitch();
    EXPECT_TRUE(posted.empty()) << "nothing was left to run";
}

TEST_F(PreplanTaskQueueTest, ATimeCodeOpeningOfAPreplanThatIsNotThereQueuesNothing)
{
    facade->openTimeCodePreplan(createGuid(), createGuid(), RealStageGuid, 1);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(facade->pendingTaskCount(), 0);
}

// A switch that never reports its end does not hold the queue for ever.
TEST_F(PreplanTaskQueueTest, TheWatchdogReleasesAnOpeningWhoseSwitchNeverEnds)
{
    OvUserCallerImpl::taskWatchdogMs = 300;
    // The opening becomes current while another main-thread action runs, so
    // it runs after that action, by which time a switch has begun.
    bool queued = false;
    // The watchdog runs from the moment the first opening becomes current.
    QElapsedTimer waited;
    OvCMD::postToMainThread([&] {
        waited.start();
        facade->openPreplan(createGuid(), RealStageGuid, 1, 0);
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanBegin, QVariant(), false);
        queued = true;
    });
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return queued; }));
    ASSERT_FALSE(detector->isIdle());
    ASSERT_EQ(posted.size(), 1u);
    const QString next = createGuid();
    facade->openPreplan(next, RealStageGuid, 1, 0);
    ASSERT_TRUE(facade->currentTask()) << "refused while a switch runs: it waits for that switch";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !facade->currentTask(); }, 5000));
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_EQ(posted.size(), 1u) << "the detector is still busy, so the next one waits";
    endSwitch();
    EXPECT_EQ(postedPreplans().last(), next);
}

} // namespace

// The black switch and the stage play control on one station with the
// lock-step off: a switch to the state the outputs are in changes nothing,
// black can be silent and leaving it gives back the mute it found, the fade
// length holds for the switch only, and whole stages play, pause or stop
// at the start time, stages that are not there passed over.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/UserCommandBlackSwitch.h"
#include "commands/UserCommandStagePlayControl.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvSwitchEffectLength.h"

#include "safeobject/OvGuid.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include <QTimer>

using namespace CmdImpl::GlobalCtrl;
using namespace CmdImpl::UserCommand;
using namespace CommandsTest;

namespace {

// Also notes the fade length in force when the black fade starts.
struct LengthNotingStages : RecordingStages
{
    void black(const QString &guid, bool black, qint64 clock, std::function<void()> done) override
    {
        lengths.append(OvSwitchEffectLength::current());
        RecordingStages::black(guid, black, clock, std::move(done));
    }
    QList<qint64> lengths;
};

struct BlackSwitchTest : SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        for (const char *key : {"BlackNoAudio", "SwitchEffLen"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        settings()->setConfigValue(QStringLiteral("SwitchEffLen"), 300);
        stages.stages = QStringList{RealStageGuid};
    }
    bool run(const OvCMD::CommandPtr &command) { return OvCMD::executeCommand(command).executed; }

    RecordingMixer mixer;
    LengthNotingStages stages;
    OvRecordingStationNetwork network;
};

TEST_F(BlackSwitchTest, ASwitchToTheStateTheOutputsAreInChangesNothing)
{
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    ASSERT_TRUE(run(std::make_shared<BlackSwitch>(true, 700)));
    EXPECT_TRUE(stages.calls.isEmpty());
    EXPECT_TRUE(mixer.calls.isEmpty());
    EXPECT_EQ(OvSwitchEffectLength::current(), 300);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SwitchEffLen")), 300);
}

TEST_F(BlackSwitchTest, SilentBlackMutesAndLeavingItGivesBackTheMuteItFound)
{
    settings()->setConfigValue(QStringLiteral("BlackNoAudio"), true);
    settings()->setConfigValue(QStringLiteral("Mute"), false);
    OvBusRecorder bus{BlackSwitchBeginMessage, BlackSwitchEndMessage};

    ASSERT_TRUE(run(std::make_shared<BlackSwitch>(true, 700)));
    EXPECT_EQ(mixer.calls, QStringList{QStringLiteral("setMute(1)")});
    EXPECT_EQ(stages.calls, QStringList{QStringLiteral("black(%1,1,0)").arg(RealStageGuid)});
    EXPECT_EQ(stages.lengths, QList<qint64>{700}) << "the command's length holds during its switch";
    EXPECT_EQ(OvSwitchEffectLength::current(), 300) << "and only then";
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SwitchEffLen")), 300) << "the setting is never written";
    ASSERT_TRUE(stages.pendingDone);
    stages.pendingDone();
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));
    EXPECT_EQ(bus.ids, (QList<int>{BlackSwitchBeginMessage, BlackSwitchEndMessage}));
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_MuteQuitBlack"))) << "what black found";

    mixer.calls.clear();
    stages.calls.clear();
    ASSERT_TRUE(run(std::make_shared<BlackSwitch>(false)));
    EXPECT_EQ(mixer.calls, QStringList{QStringLiteral("setMute(0)")});
    EXPECT_EQ(stages.lengths.last(), 300) << "without a length the setting's";
    stages.pendingDone();
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));
}

TEST_F(BlackSwitchTest, APeersPackWithoutTheWantedStateIsRefused)
{
    OvDataPack pack;
    pack.setValue(OvDataPack::positionalKey(1), 5);
    runAsReceived(std::make_shared<BlackSwitch>(pack), {QStringLiteral("127.0.0.3"), 2, true});
    EXPECT_TRUE(stages.calls.isEmpty());
    OvDataPack stateOnly;
    stateOnly.setValue(OvDataPack::positionalKey(0), true);
    const BlackSwitch received(stateOnly);
    EXPECT_TRUE(received.black());
    EXPECT_EQ(received.length(), BlackSwitch::defaultLength);
}

// A master posts its next switch once its own fade has ended; here the fade
// of the previous switch still runs when that switch arrives. The station
// must end in the master's state (the fade here ends 50 ms later).
TEST_F(BlackSwitchTest, APeersSwitchArrivingDuringTheFadeHereIsMadeWhenTheFadeEnds)
{
    struct Case { bool wanted; int blackCalls; };
    for (const Case &c : {Case{false, 2}, Case{true, 1}}) {
        SCOPED_TRACE(c.wanted);
        stages.calls.clear();
        settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
        OvSwitchDetector *detector = OvSwitchDetector::instance();
        ASSERT_TRUE(run(std::make_shared<BlackSwitch>(true, 700)));
        QCoreApplication::processEvents();
        ASSERT_FALSE(detector->isIdle());
        EXPECT_FALSE(run(std::make_shared<BlackSwitch>(false, 700))) << "this station's own switch waits for idle";

        QTimer::singleShot(50, [this] { std::exchange(stages.pendingDone, nullptr)(); });
        ASSERT_TRUE(runAsReceived(std::make_shared<BlackSwitch>(c.wanted, 700), {QStringLiteral("127.0.0.3"), 2, true}));
        EXPECT_EQ(stages.calls.filter(QStringLiteral("black(")).size(), c.blackCalls) << stages.calls.join(QLatin1Char(' ')).toStdString();
        if (stages.pendingDone)
            std::exchange(stages.pendingDone, nullptr)();
        QCoreApplication::processEvents();
        EXPECT_EQ(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")), c.wanted);
        EXPECT_TRUE(detector->isIdle());
    }
}

struct StagePlayTest : BlackSwitchTest
{
    void SetUp() override
    {
        BlackSwitchTest::SetUp();
        OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
            return OvCreateStage(&id, &name);
        }));
        ASSERT_NE(OvStageManager::instance()->stage(RealStageGuid), nullptr);
    }
    void TearDown() override { OvSetStageRegistry(nullptr); }
};

TEST_F(StagePlayTest, EachOperationReachesTheListedStagesThatAreThere)
{
    const QStringList listed{createGuid(), RealStageGuid};
    const struct
    {
        int operation;
        QString call;
    } cases[] = {
        {StagePlayControl::Play, QStringLiteral("play(%1,0)")},
        {StagePlayControl::Pause, QStringLiteral("pause(%1,0)")},
        {StagePlayControl::Stop, QStringLiteral("stop(%1,0)")},
    };
    for (const auto &entry : cases) {
        stages.calls.clear();
        ASSERT_TRUE(run(std::make_shared<StagePlayControl>(listed, entry.operation, false)));
        EXPECT_EQ(stages.calls, QStringList{entry.call.arg(RealStageGuid)}) << entry.operation;
    }
    stages.calls.clear();
    ASSERT_TRUE(run(std::make_shared<StagePlayControl>(QStringList(), StagePlayControl::Play, false)));
    ASSERT_TRUE(run(std::make_shared<StagePlayControl>(listed, 9, false)));
    EXPECT_TRUE(stages.calls.isEmpty()) << "no stage, or no such operation: nothing plays";
}

TEST_F(StagePlayTest, AProgramRemovedWhileTheStagesLoadIsLeftAlone)
{
    // The wait for the loaded programs turns the event loop; a cut or a
    // project switch can take a program away meanwhile, and the command
    // must not touch it afterwards (it wrote into the freed program).
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    OvProgramItem *program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("P"), {}));
    ASSERT_NE(program, nullptr);
    program->open(OvStageManager::instance()->stage(RealStageGuid), true);
    const QString programGuid = program->guid();
    const int waited = StagePlayControl::loadedWaitMs;
    StagePlayControl::loadedWaitMs = 200;
    QTimer::singleShot(0, [manager, programGuid] { manager->removeProgramById(programGuid); });
    ASSERT_TRUE(run(std::make_shared<StagePlayControl>(QStringList{RealStageGuid}, StagePlayControl::Play, false)));
    StagePlayControl::loadedWaitMs = waited;
    EXPECT_EQ(OvSafeObject::castGet<OvProgramItem>(programGuid), nullptr) << "the program went during the wait";
    EXPECT_EQ(stages.calls, QStringList{QStringLiteral("play(%1,0)").arg(RealStageGuid)});
    for (OvProgramItem *left : manager->programs())
        left->close();
    manager->setRegistry(nullptr);
}

} // namespace

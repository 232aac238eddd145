// The global-control commands as a station runs them: the settings they
// write, the mixer, stage and bus calls they make, and what a peer's command
// may change here.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlBlackScreenBegin.h"
#include "commands/GlobalCtrlBlackScreenEnd.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlQuit.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/GlobalCtrlSetW6Mode.h"
#include "commands/GlobalCtrlSetWindowLayout.h"
#include "commands/GlobalCtrlSetWorkMode.h"
#include "commands/GlobalCtrlStop.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "commands/OvCommandIdTable.h"

#include "programs/OvProgramItem.h"
#include "project/OvGlobalInitializer.h"
#include "safeobject/OvGuid.h"
#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvRecordingStationNetwork.h"

using namespace CmdImpl::GlobalCtrl;
using namespace CommandsTest;

namespace {
struct GlobalCtrlFamily : SettingsTest
{
    RecordingMixer mixer;
    RecordingStages stages;
    OvRecordingStationNetwork network;

    bool run(const OvCMD::CommandPtr &command) { return OvCMD::executeCommand(command).executed; }
    void flushBus() { QCoreApplication::sendPostedEvents(); }
};

const OvCMD::CommandOrigin unproven{QStringLiteral("127.0.0.66"), 1, false};
const OvCMD::CommandOrigin provenControlEnd{QStringLiteral("127.0.0.2"), 1, true};
const OvCMD::CommandOrigin provenMaster{QStringLiteral("127.0.0.3"), 2, true};
const OvCMD::CommandOrigin provenSlave{QStringLiteral("127.0.0.4"), 8, true};
} // namespace

TEST_F(GlobalCtrlFamily, VolumeIsClampedWrittenAndMutesOrUnmutesWithIt)
{
    OvBusRecorder bus{VolumeChangedMessage, MuteChangedMessage};
    struct Case
    {
        int volume;
        bool mutedBefore;
        int written;
        bool mutedAfter;
        QStringList mixerCalls;
    };
    const Case cases[] = {
        {150, false, 100, false, {"setVolume(100)"}},
        {-5, true, 0, true, {"setVolume(0)"}},
        {0, false, 0, true, {"setVolume(0)", "setMute(1)"}},
        {40, true, 40, false, {"setVolume(40)", "setMute(0)"}},
    };
    for (const Case &c : cases) {
        settings()->setConfigValue(QStringLiteral("Mute"), c.mutedBefore);
        mixer.calls.clear();
        bus.ids.clear();
        ASSERT_TRUE(run(std::make_shared<SetVolume>(c.volume)));
        EXPECT_EQ(settings()->getConfigInt(QStringLiteral("Volume")), c.written) << c.volume;
        EXPECT_EQ(settings()->getConfigBool(QStringLiteral("Mute")), c.mutedAfter) << c.volume;
        EXPECT_EQ(mixer.calls, c.mixerCalls) << c.volume;
        flushBus();
        QList<int> expected;
        if (c.mixerCalls.size() == 2)
            expected.append(MuteChangedMessage);
        expected.append(VolumeChangedMessage);
        EXPECT_EQ(bus.ids, expected) << c.volume;
    }
}

TEST_F(GlobalCtrlFamily, TheNestedMuteOfAVolumeIsNotSentOnItsOwn)
{
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    settings()->setConfigValue(QStringLiteral("Mute"), false);
    run(std::make_shared<SetVolume>(0));
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, SetVolumeId);
}

TEST_F(GlobalCtrlFamily, MuteDuringABlackOutAlsoChangesWhatTheEndRestores)
{
    OvBusRecorder bus{MuteChangedMessage};
    run(std::make_shared<SetMute>(true));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("Mute")));
    EXPECT_FALSE(settings()->contains(QStringLiteral("RT_MuteQuitBlack")) &&
                 settings()->getConfigBool(QStringLiteral("RT_MuteQuitBlack")));
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    run(std::make_shared<SetMute>(false));
    run(std::make_shared<SetMute>(true));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_MuteQuitBlack")));
    EXPECT_EQ(mixer.calls, (QStringList{"setMute(1)", "setMute(0)", "setMute(1)"}));
    flushBus();
    EXPECT_EQ(bus.ids.size(), 3);
}

TEST_F(GlobalCtrlFamily, BlackBeginKeepsTheMuteStateOnlyWhenGoingBlack)
{
    settings()->setConfigValue(QStringLiteral("Mute"), true);
    run(std::make_shared<BlackScreenBegin>(false));
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_MuteQuitBlack")));
    run(std::make_shared<BlackScreenBegin>(true));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_MuteQuitBlack")));
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    settings()->setConfigValue(QStringLiteral("Mute"), false);
    run(std::make_shared<BlackScreenBegin>(true));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_MuteQuitBlack"))) << "already black: kept";
}

TEST_F(GlobalCtrlFamily, BlackEndFadesTheRealStageAndRecordsTheBlackOut)
{
    stages.stages = QStringList{RealStageGuid};
    stages.programPlaying = true;
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    settings()->setConfigValue(QStringLiteral("BlackForbidEdit"), true);
    OvBusRecorder bus{BlackSwitchBeginMessage, EditForbiddenMessage, BlackSwitchEndMessage};

    run(std::make_shared<BlackScreenEnd>(true, 900));
    EXPECT_EQ(stages.calls, QStringList{QStringLiteral("black(%1,1,900)").arg(RealStageGuid)});
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput"))) << "not before the fade is done";
    ASSERT_TRUE(stages.pendingDone);
    stages.calls.clear();
    stages.pendingDone();
    EXPECT_EQ(stages.calls, QStringList{QStringLiteral("pause(%1,0)").arg(RealStageGuid)});
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_PlayProgQuitBlack")));
    EXPECT_EQ(bus.ids, (QList<int>{BlackSwitchBeginMessage, EditForbiddenMessage, BlackSwitchEndMessage}));

    // Already black: nothing at all.
    stages.calls.clear();
    bus.ids.clear();
    run(std::make_shared<BlackScreenEnd>(true, 900));
    EXPECT_TRUE(stages.calls.isEmpty());
    EXPECT_TRUE(bus.ids.isEmpty());

    // Back: the stage resumes, as it was playing, before it fades in.
    run(std::make_shared<BlackScreenEnd>(false, 1200));
    EXPECT_EQ(stages.calls, (QStringList{QStringLiteral("play(%1,0)").arg(RealStageGuid),
                                         QStringLiteral("black(%1,0,1200)").arg(RealStageGuid)}));
    stages.pendingDone();
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));
    EXPECT_EQ(bus.ids, (QList<int>{BlackSwitchBeginMessage, EditForbiddenMessage, EditForbiddenMessage,
                                   BlackSwitchEndMessage}));
}

TEST_F(GlobalCtrlFamily, LockChangesTheLockExceptOnABackup)
{
    OvBusRecorder bus{LockChangedMessage};
    run(std::make_shared<Lock>(true));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_Locked")));
    EXPECT_EQ(bus.ids, QList<int>{LockChangedMessage});
    network.role = BackupRole;
    run(std::make_shared<Lock>(false));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_Locked")));
    EXPECT_EQ(bus.ids.size(), 1);
}

TEST_F(GlobalCtrlFamily, ALockFromAPeerIsTakenOnlyFromAProvenControlEndOrMaster)
{
    network.role = SlaveRole;
    struct Case
    {
        const char *name;
        OvCMD::CommandOrigin origin;
        bool taken;
    };
    const Case cases[] = {
        {"unproven", unproven, false},
        {"no origin", {}, false},
        {"proven slave", provenSlave, false},
        {"proven control end", provenControlEnd, true},
        {"proven master", provenMaster, true},
    };
    for (const Case &c : cases) {
        settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
        OvTest::LogCapture log;
        ASSERT_TRUE(runAsReceived(std::make_shared<Lock>(false), c.origin)) << c.name;
        EXPECT_EQ(settings()->getConfigBool(QStringLiteral("RT_Locked")), !c.taken) << c.name;
        if (!c.taken && !c.origin.address.isEmpty()) {
            EXPECT_FALSE(log.linesContaining(c.origin.address).isEmpty()) << c.name << ": the refusal names the peer";
        }
    }
}

TEST_F(GlobalCtrlFamily, APeersPackLackingAnArgumentIsRefusedAndLogged)
{
    settings()->setConfigValue(QStringLiteral("Mute"), false);
    settings()->setConfigValue(QStringLiteral("Volume"), 30);
    stages.stages = QStringList{RealStageGuid};
    for (const OvCommandIdEntry &entry : OvCommandIdTable::entries()) {
        if (std::string(entry.family) != "GlobalCtrl" || entry.id == QuitId)
            continue;
        OvTest::LogCapture log;
        OvDataPack unrelated;
        unrelated.setValue(QStringLiteral("volume"), 100);
        ASSERT_TRUE(runAsReceived(OvCMD::createCommand(entry.id, unrelated), provenControlEnd)) << entry.name;
        // Without an open project the work mode is refused before its pack is looked at.
        if (entry.id != SetWorkModeId) {
            EXPECT_FALSE(log.linesContaining(QStringLiteral("lacks _key0")).isEmpty()) << entry.name;
        }
    }
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("Mute"))) << "no default mute from a peer";
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("Volume")), 30);
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));
    EXPECT_TRUE(stages.calls.isEmpty());
    EXPECT_TRUE(mixer.calls.isEmpty());
}

TEST_F(GlobalCtrlFamily, APeersSettingsSkipOtherRolesKeysAndEverySecret)
{
    network.role = SlaveRole;
    settings()->registerItem(QStringLiteral("SlaveShared"), 0, SlaveRole);
    settings()->registerItem(QStringLiteral("MasterOnly"), 0, MasterRole);
    settings()->registerItem(QStringLiteral("OrvanePassword"), QString(), 0x1F, st_ConfigItem::Local | st_ConfigItem::Secret);
    OvBusRecorder bus{SettingsChangedMessage};
    runAsReceived(std::make_shared<SysSetting>(QVariantMap{{QStringLiteral("MasterOnly"), 7},
                                                           {QStringLiteral("OrvanePassword"), QStringLiteral("x")},
                                                           {QStringLiteral("SlaveShared"), 9}}),
                  provenMaster);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SlaveShared")), 9);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("MasterOnly")), 0);
    EXPECT_TRUE(settings()->stringValue(QStringLiteral("OrvanePassword")).isEmpty());
    flushBus();
    ASSERT_EQ(bus.keys.size(), 1);
    EXPECT_EQ(bus.keys[0], QStringList{QStringLiteral("SlaveShared")});

    runAsReceived(std::make_shared<SysSetting>(QVariantMap{{QStringLiteral("MasterOnly"), 7}}), provenMaster);
    flushBus();
    ASSERT_EQ(bus.keys.size(), 2) << "1102 is posted even when nothing was written";
    EXPECT_TRUE(bus.keys[1].isEmpty());
}

TEST_F(GlobalCtrlFamily, TheWindowLayoutGoesThroughTheSettingsCommand)
{
    OvBusRecorder bus{SettingsChangedMessage};
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    run(std::make_shared<SetWindowLayout>(QStringLiteral("dock-state")));
    EXPECT_EQ(settings()->stringValue(QStringLiteral("WindowLayout")), QStringLiteral("dock-state"));
    ASSERT_EQ(network.sent.size(), 1u) << "only the layout command itself is sent";
    EXPECT_EQ(network.sent[0].typeId, SetWindowLayoutId);
    EXPECT_EQ(network.sent[0].forwardingFlags, 4 | 16);
    flushBus();
    EXPECT_EQ(bus.keys, QList<QStringList>{QStringList{QStringLiteral("WindowLayout")}});
}

TEST_F(GlobalCtrlFamily, QuitChangesNothing)
{
    OvTest::LogCapture log;
    EXPECT_TRUE(run(std::make_shared<Quit>()));
    EXPECT_TRUE(stages.calls.isEmpty());
    EXPECT_TRUE(mixer.calls.isEmpty());
}

TEST_F(GlobalCtrlFamily, WorkModeNeedsAnOpenProjectAndPicksOneOfTheFourStages)
{
    EXPECT_FALSE(run(std::make_shared<SetWorkMode>(true, true))) << "no project is open";
    EXPECT_TRUE(stages.calls.isEmpty());

    EXPECT_EQ(SetWorkMode::stageFor(true, false), RealStageGuid);
    EXPECT_EQ(SetWorkMode::stageFor(false, false), PreeditStageGuid);
    EXPECT_EQ(SetWorkMode::stageFor(true, true), W6RealStageGuid);
    EXPECT_EQ(SetWorkMode::stageFor(false, true), W6PreviewStageGuid);

    // The redo itself, as the manager runs it once a project is open.
    OvBusRecorder bus{WorkModeChangedMessage};
    auto *manager = OvCMD::OvCommandManager::instance();
    settings()->setConfigValue(QStringLiteral("W6Mode"), true);
    manager->runCommand(std::make_shared<SetWorkMode>(false, false), true);
    EXPECT_TRUE(stages.calls.isEmpty()) << "already in pre-edit mode";
    EXPECT_TRUE(bus.ids.isEmpty());
    manager->runCommand(std::make_shared<SetWorkMode>(false, true), true);
    manager->runCommand(std::make_shared<SetWorkMode>(true, false), true);
    EXPECT_EQ(stages.calls, (QStringList{QStringLiteral("current(%1)").arg(W6PreviewStageGuid),
                                         QStringLiteral("current(%1)").arg(W6RealStageGuid)}));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RealMode")));
    EXPECT_EQ(bus.ids, (QList<int>{WorkModeChangedMessage, WorkModeChangedMessage}));
}

TEST_F(GlobalCtrlFamily, W6ModeSwitchesBetweenThePreviewStagesInPreEditMode)
{
    stages.stages = QStringList{W6PreviewStageGuid, PreeditStageGuid};
    OvBusRecorder bus{W6ModeChangedMessage};
    run(std::make_shared<SetW6Mode>(true, false));
    run(std::make_shared<SetW6Mode>(true, false));
    run(std::make_shared<SetW6Mode>(false, false));
    EXPECT_EQ(stages.calls, (QStringList{QStringLiteral("current(%1)").arg(W6PreviewStageGuid),
                                         QStringLiteral("canvas(%1)").arg(W6PreviewStageGuid),
                                         QStringLiteral("current(%1)").arg(PreeditStageGuid),
                                         QStringLiteral("canvas(%1)").arg(PreeditStageGuid)}));
    EXPECT_EQ(bus.ids.size(), 2);
}

TEST_F(GlobalCtrlFamily, PlayPauseAndStopReachStagesAndProgramsAndSkipTheRest)
{
    stages.stages = QStringList{RealStageGuid};
    OvProgramItem program(createGuid(), QStringLiteral("节目1"));
    const QStringList targets{createGuid(), RealStageGuid, program.guid(), QStringLiteral("not a guid")};

    ASSERT_TRUE(run(std::make_shared<PlayPause>(targets, true, 500)));
    EXPECT_EQ(stages.calls, QStringList{QStringLiteral("play(%1,500)").arg(RealStageGuid)});
    EXPECT_TRUE(program.isProgramPlaying());

    ASSERT_TRUE(runAsReceived(std::make_shared<PlayPause>(targets, false, 600), provenMaster));
    EXPECT_EQ(stages.calls.last(), QStringLiteral("pause(%1,600)").arg(RealStageGuid));
    EXPECT_FALSE(program.isProgramPlaying());

    program.play(0);
    ASSERT_TRUE(run(std::make_shared<Stop>(program.guid(), 700)));
    EXPECT_FALSE(program.isProgramPlaying());
    run(std::make_shared<Stop>(RealStageGuid, 800));
    EXPECT_EQ(stages.calls.last(), QStringLiteral("stop(%1,800)").arg(RealStageGuid));
}

TEST_F(GlobalCtrlFamily, AMalformedTargetListIsRefused)
{
    stages.stages = QStringList{RealStageGuid};
    PlayPause sent(RealStageGuid, true, 0);
    OvDataPack numbers = sent.args().clone();
    numbers.childAt(0).childAt(0).setValue(QStringLiteral("_key0"), 5);
    OvDataPack tooMany = sent.args().clone();
    for (int i = 0; i < PlayPause::mostGuids; ++i) {
        OvDataPack entry;
        entry.setValue(QStringLiteral("_key0"), RealStageGuid);
        tooMany.childAt(0).appendChild(entry);
    }
    for (const OvDataPack &pack : {numbers, tooMany}) {
        OvCMD::executeReceivedCommand(PlayPauseId, pack, provenMaster);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(stages.calls.isEmpty());
}

TEST_F(GlobalCtrlFamily, TheInitializersUnsyncedMuteAndVolumeStayOnThisStation)
{
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    OvBusRecorder bus{VolumeChangedMessage, MuteChangedMessage};
    OvGlobalInitializer::setVolumeUnsynced(70);
    OvGlobalInitializer::setMuteUnsynced(true);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("Volume")), 70);
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("Mute")));
    EXPECT_EQ(mixer.calls, (QStringList{"setVolume(70)", "setMute(1)"}));
    for (const auto &sent : network.sent)
        EXPECT_EQ(sent.forwardingFlags, 0) << "type " << sent.typeId << " went to peers";
    flushBus();
    EXPECT_EQ(bus.ids, (QList<int>{VolumeChangedMessage, MuteChangedMessage}));
}

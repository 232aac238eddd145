// The real stages after a project was opened or made through the facade:
// played or paused (setting "RealAutoPlay") at once on this station and
// handed to the backup and display stations but not to the slaves, even
// while "SyncCommandEnable" is off, which is never switched for it.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandIds.h"
#include "commands/UserCommandStagePlayControl.h"

#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandTypes.h"
#include "invoker/InvokerHelper.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvWaitUntil.h"

#include "OvHostStageRegistry.h"

#include <QDir>
#include <QTemporaryDir>

using CommandsTest::RecordingStages;
using CommandsTest::SettingsTest;
using CmdImpl::UserCommand::StagePlayControl;
using CmdImpl::GlobalCtrl::RealStageGuid;
using CmdImpl::GlobalCtrl::W6RealStageGuid;

namespace {

struct ProjectStagesStartTest : SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        InvokerHelper::initOnLoad();
        for (const char *key : {"AutoBackup", "Unattended", "FrameSynchro"})
            settings()->setConfigValue(QLatin1String(key), false);
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
        OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
            return OvCreateStage(&id, &name);
        }));
        ASSERT_NE(OvStageManager::instance()->stage(RealStageGuid), nullptr);
        stages.stages = QStringList{RealStageGuid};
        network.onSend = [this](const OvRecordingStationNetwork::SentCommand &sent) {
            if (sent.typeId == CmdImpl::UserCommand::StagePlayControlId)
                syncOnWhileSent.append(settings()->getConfigBool(QStringLiteral("SyncCommandEnable")));
        };
    }
    void TearDown() override
    {
        if (manager.isProjectOpen())
            manager.closeProject();
        OvSetStageRegistry(nullptr);
    }
    // Turns the loop until the facade's posted work ran.
    void settle() { OvTest::turnEventsUntil([] { return false; }, 300); }
    const OvRecordingStationNetwork::SentCommand *sentStageControl() const
    {
        for (const auto &sent : network.sent)
            if (sent.typeId == CmdImpl::UserCommand::StagePlayControlId)
                return &sent;
        return nullptr;
    }

    QTemporaryDir folder;
    RecordingStages stages;
    OvRecordingStationNetwork network;
    OvProjectManager manager;
    OvProjectOperations operations{&manager};
    OvUserCallerImpl facade;
    QList<bool> syncOnWhileSent;
};

TEST_F(ProjectStagesStartTest, OpeningAProjectPausesOrPlaysTheRealStagesEverywhereButOnTheSlaves)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("show")));
    const QString mainFile = folder.filePath(QStringLiteral("show/Project.y4"));
    manager.createProject(mainFile, QString());
    ASSERT_TRUE(manager.saveProject());
    manager.closeProject();

    const struct
    {
        bool autoPlay;
        const char *call;
    } cases[] = {{false, "pause(%1,0)"}, {true, "play(%1,0)"}};
    for (const auto &entry : cases) {
        stages.calls.clear();
        network.sent.clear();
        syncOnWhileSent.clear();
        settings()->setConfigValue(QStringLiteral("RealAutoPlay"), entry.autoPlay);
        settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), false);
        OvUserOperations::shared()->openProject(mainFile);
        EXPECT_TRUE(stages.calls.isEmpty()) << "the request returns before anything runs";
        settle();
        ASSERT_TRUE(manager.isProjectOpen());
        EXPECT_EQ(stages.calls, QStringList{QString::fromLatin1(entry.call).arg(RealStageGuid)}) << entry.autoPlay;

        const auto *sent = sentStageControl();
        ASSERT_NE(sent, nullptr) << "sent to the peers although the setting was off";
        EXPECT_EQ(syncOnWhileSent, QList<bool>{false}) << "the setting is not switched on to send";
        EXPECT_FALSE(sent->forwardingFlags & OvCMD::ForwardingGroupB) << "slaves are left out";
        EXPECT_TRUE(sent->forwardingFlags & OvCMD::ForwardingGroupA);
        EXPECT_TRUE(sent->forwardingFlags & OvCMD::ForwardingGroupC);
        const StagePlayControl received(sent->pack);
        EXPECT_EQ(received.stageGuids(), (QStringList{RealStageGuid, W6RealStageGuid}));
        EXPECT_EQ(received.operation(), entry.autoPlay ? StagePlayControl::Play : StagePlayControl::Pause);
        EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("SyncCommandEnable")));
        manager.closeProject();
    }
}

} // namespace

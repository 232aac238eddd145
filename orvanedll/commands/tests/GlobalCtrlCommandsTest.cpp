// The global-control settings commands: what they write, what they announce
// and what a command received from a peer may change here.
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlMouseHiddenOnOutScreen.h"
#include "commands/GlobalCtrlSysSetting.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace CmdImpl::GlobalCtrl;

namespace {
struct GlobalCtrlTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    OvConfiger *settings() { return OvConfiger::instance(); }
};
}

TEST_F(GlobalCtrlTest, SettingsAreWrittenAndTheirKeysAnnounced)
{
    OvBusRecorder bus{SettingsChangedMessage};
    SysSetting command(QVariantMap{{QStringLiteral("FrameSynchro"), true}, {QStringLiteral("OvFS"), 3}});
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<SysSetting>(command.settings())).executed);
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("FrameSynchro")));
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("OvFS")), 3);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(bus.ids, QList<int>{SettingsChangedMessage});
    EXPECT_EQ(bus.keys.front(), (QStringList{QStringLiteral("FrameSynchro"), QStringLiteral("OvFS")}));
}

TEST_F(GlobalCtrlTest, AnEmptyMapChangesNothingAndStaysQuiet)
{
    OvBusRecorder bus{SettingsChangedMessage};
    OvCMD::executeCommand(std::make_shared<SysSetting>(QVariantMap()));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(bus.ids.isEmpty());
}

TEST_F(GlobalCtrlTest, TheFactoryRebuildsBothCommandsFromTheirPacks)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("_key0"), QVariantHash{{QStringLiteral("OrvaneDeviceRole"), 4}});
    const OvCMD::CommandPtr built = OvCMD::createCommand(SysSettingId, pack);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->type(), SysSettingId);
    EXPECT_EQ(static_cast<SysSetting &>(*built).settings().value(QStringLiteral("OrvaneDeviceRole")).toInt(), 4);

    OvDataPack junk;
    junk.setValue(QStringLiteral("_key0"), QStringLiteral("not a map"));
    EXPECT_TRUE(SysSetting::settingsFromPack(junk).isEmpty());

    OvDataPack hidden;
    hidden.setValue(QStringLiteral("_key0"), true);
    const OvCMD::CommandPtr mouse = OvCMD::createCommand(MouseHiddenOnOutScreenId, hidden);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(static_cast<MouseHiddenOnOutScreen &>(*mouse).hidden());
}

TEST_F(GlobalCtrlTest, APeerWritesOnlyTheKeysThatSyncToThisRole)
{
    OvRecordingStationNetwork network;
    network.role = 8;
    settings()->registerItem(QStringLiteral("SlaveShared"), 0, 8);
    settings()->registerItem(QStringLiteral("MasterOnly"), 0, 2);
    auto command = std::make_shared<SysSetting>(
        QVariantMap{{QStringLiteral("MasterOnly"), 7}, {QStringLiteral("SlaveShared"), 9}});
    OvCMD::OvCommandManager::instance()->setLocalExecution(false);
    OvCMD::OvCommandManager::instance()->runCommand(command, true);
    OvCMD::OvCommandManager::instance()->setLocalExecution(true);
    EXPECT_EQ(command->writtenKeys(), QStringList{QStringLiteral("SlaveShared")});
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SlaveShared")), 9);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("MasterOnly")), 0);
}

TEST_F(GlobalCtrlTest, MouseHiddenWritesItsSettingAndPosts1209)
{
    OvBusRecorder bus{MouseHiddenChangedMessage};
    for (bool hidden : {true, false}) {
        OvCMD::executeCommand(std::make_shared<MouseHiddenOnOutScreen>(hidden));
        EXPECT_EQ(settings()->getConfigBool(QStringLiteral("MouseHiddenOnOutScreen")), hidden);
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(bus.ids, (QList<int>{MouseHiddenChangedMessage, MouseHiddenChangedMessage}));
}

// The performance switches against a recording player: which player calls
// each key makes, in what order, and what a peer may switch here.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlPerformanceSetting.h"

#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/RecordingPlayer.h"

using namespace CmdImpl::GlobalCtrl;
using namespace CommandsTest;

namespace {
struct PerformanceSwitches : SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        OvVideoPlayerLoader::install(&loader);
        network.role = MasterRole;
        network.nodeAddress = QStringLiteral("127.0.0.1");
        network.stationAddresses = QStringList{QStringLiteral("10.0.0.7")};
    }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    QStringList &calls() { return loader.recorder.settingCalls; }

    MediaTest::RecordingPlayerLoader loader;
    OvRecordingStationNetwork network;
};
} // namespace

TEST_F(PerformanceSwitches, EachKeyMakesItsPlayerCallInTheTablesOrder)
{
    struct Case
    {
        const char *name;
        QVariantMap map;
        int role;
        QStringList calls;
    };
    const Case cases[] = {
        {"empty", {}, MasterRole, {}},
        {"written only", {{"RT_CorrectClock", true}}, MasterRole, {}},
        {"clock type 0", {{"CoreClockType", 0}}, MasterRole, {"SetClockSource(1)"}},
        {"clock type 2", {{"CoreClockType", 2}}, MasterRole, {"SetClockSource(0)"}},
        {"clock sync on a master", {{"RT_ClockSys", true}}, MasterRole, {"SetClockRunMode(0,127.0.0.1,57000)"}},
        {"clock sync off on a master", {{"RT_ClockSys", false}}, MasterRole, {"SetClockRunMode(0,127.0.0.1,50000)"}},
        {"clock sync on a slave", {{"RT_ClockSys", true}}, SlaveRole, {}},
        {"monitor without address", {{"RT_SysMonitor", true}}, MasterRole,
         {"SetPerformConnect(,65432)", "EnableSysMonitor(1)"}},
        {"monitor of a station", {{"RT_SysMonitor", true}, {"PerformConnent", "10.0.0.7"}}, MasterRole,
         {"SetPerformConnect(10.0.0.7,65432)", "EnableSysMonitor(1)"}},
        {"everything",
         {{"RT_SysMonitor", false}, {"RT_ClockSysManual", 3}, {"RT_EnRender", false}, {"RT_EnDecode", true},
          {"RT_CoreWriteLog", true}, {"CoreClockType", 1}, {"RT_ClockSys", true}, {"RT_DrawLine", 2}},
         MasterRole,
         {"SetClockSource(0)", "SetCoreWriteLog(1)", "EnableDecode(1)", "EnableRender(0)",
          "SetClockRunMode(0,127.0.0.1,57000)", "SetClockSysManual(3)", "SetPerformConnect(,65432)",
          "EnableSysMonitor(0)"}},
    };
    for (const Case &c : cases) {
        network.role = c.role;
        calls().clear();
        ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PerformanceSetting>(c.map)).executed) << c.name;
        EXPECT_EQ(calls(), c.calls) << c.name;
        for (auto it = c.map.cbegin(); it != c.map.cend(); ++it)
            EXPECT_EQ(settings()->value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
    }
}

TEST_F(PerformanceSwitches, OnlyTheDrawLineIsAnnounced)
{
    OvBusRecorder bus{SettingsChangedMessage};
    OvCMD::executeCommand(std::make_shared<PerformanceSetting>(QVariantMap{{"RT_EnDecode", true}, {"RT_CorrectClock", 1}}));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(bus.ids.isEmpty());
    OvCMD::executeCommand(std::make_shared<PerformanceSetting>(QVariantMap{{"RT_DrawLine", 1}, {"RT_EnDecode", true}}));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(bus.keys, QList<QStringList>{QStringList{"RT_DrawLine"}});
}

TEST_F(PerformanceSwitches, UnknownKeysAndAForeignMonitorAddressAreDropped)
{
    for (const char *key : {"OrvanePassword", "CachePath", "RT_SysMonitor", "PerformConnent"})
        settings()->removeConfigValue(QString::fromLatin1(key));
    OvTest::LogCapture log;
    OvCMD::executeCommand(std::make_shared<PerformanceSetting>(
        QVariantMap{{"OrvanePassword", "x"}, {"CachePath", "/"}, {"RT_SysMonitor", true},
                    {"PerformConnent", "203.0.113.9"}, {"RT_EnDecode", true}}));
    EXPECT_EQ(calls(), QStringList{"EnableDecode(1)"});
    for (const char *key : {"OrvanePassword", "CachePath", "RT_SysMonitor", "PerformConnent"})
        EXPECT_TRUE(settings()->stringValue(QString::fromLatin1(key)).isEmpty()) << key;
    EXPECT_FALSE(log.linesContaining("203.0.113.9").isEmpty());
    EXPECT_FALSE(log.linesContaining("CachePath").isEmpty());

    for (const char *address : {"127.0.0.1", "::1", "127.0.0.1", "10.0.0.7"})
        EXPECT_TRUE(PerformanceSetting::isAllowedMonitorAddress(QString::fromLatin1(address))) << address;
    for (const char *address : {"10.0.0.8", "example.org", "0.0.0.0", "127.0.0.1; rm"})
        EXPECT_FALSE(PerformanceSetting::isAllowedMonitorAddress(QString::fromLatin1(address))) << address;
}

TEST_F(PerformanceSwitches, APeerMustBeAProvenControlEndOrMaster)
{
    network.role = SlaveRole;
    struct Case
    {
        const char *name;
        OvCMD::CommandOrigin origin;
        bool taken;
    };
    const Case cases[] = {
        {"unproven", {"127.0.0.66", ControlEndRole, false}, false},
        {"proven slave", {"127.0.0.4", SlaveRole, true}, false},
        {"proven control end", {"127.0.0.2", ControlEndRole, true}, true},
        {"proven master", {"127.0.0.3", MasterRole, true}, true},
    };
    for (const Case &c : cases) {
        settings()->setConfigValue("RT_EnRender", true);
        calls().clear();
        OvTest::LogCapture log;
        runAsReceived(std::make_shared<PerformanceSetting>(QVariantMap{{"RT_EnRender", false}}), c.origin);
        EXPECT_EQ(settings()->getConfigBool("RT_EnRender"), !c.taken) << c.name;
        EXPECT_EQ(calls().isEmpty(), !c.taken) << c.name;
        if (!c.taken) {
            EXPECT_FALSE(log.linesContaining(c.origin.address).isEmpty()) << c.name;
        }
    }
}

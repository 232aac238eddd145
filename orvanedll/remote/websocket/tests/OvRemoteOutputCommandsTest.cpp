// Black output, output and mode commands of the signed-in client: the
// shapes of the black-screen replies, the splicer user mode and the bus
// text that recalls it, the mode reads and the project's name.
#include "RemoteCommandsFixture.h"

#include "remote/websocket/OvRemoteOutputCommands.h"

#include "commands/UserCommandBlackSwitch.h"
#include "shell/OvFileIniManager.h"

#include "support/OvBusRecorder.h"

using CmdImpl::UserCommand::BlackSwitch;

namespace {

using OutputTest = RemoteCommandsTest;

TEST_F(OutputTest, BlackScreenRepliesTakeTheirShapeAndSwitchOnlyOnAChange)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    struct Case
    {
        bool update;
        QJsonObject params;
        QJsonValue data; // Undefined: no "data"
        bool switches;
    };
    const QJsonObject shown{{"blackscreen", false}};
    const QJsonObject shownWithSwitch{{"blackscreenSwitching", false}, {"blackscreen", false}};
    const QJsonObject black{{"blackscreen", true}};
    for (const Case &c : {Case{false, {}, shown, false}, Case{true, {}, QJsonValue::Undefined, false},
                          Case{false, {{"blackscreen", false}}, shown, false},
                          Case{true, {{"blackscreen", false}}, shownWithSwitch, false},
                          Case{false, {{"blackscreen", true}}, black, true},
                          Case{true, {{"blackscreen", true}}, black, true}}) {
        posted.clear();
        // A switch that ran meanwhile is taken back.
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
        const QJsonObject reply = parsed(c.update ? handler.onResponeUpdateBlackScreen(request(c.params))
                                                  : handler.onResponeBlackScreen(request(c.params)));
        const QString params = QString::fromUtf8(QJsonDocument(c.params).toJson(QJsonDocument::Compact));
        EXPECT_EQ(reply.value("OrvaneMsg").toString(), c.update ? "OrvaneMsg_UpdateBlackScreen" : "OrvaneMsg_BlackScreen");
        EXPECT_EQ(reply.value("code").toInt(), 1);
        EXPECT_EQ(reply.value("data"), c.data) << qPrintable(params);
        EXPECT_EQ(postedOf<BlackSwitch>().size(), c.switches ? 1u : 0u) << qPrintable(params);
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    const QJsonObject read = parsed(handler.onResponeGetBlackScreen(request({})));
    EXPECT_EQ(read.value("data"), QJsonValue(shownWithSwitch));
}

TEST_F(OutputTest, TheUserModeIsCountedFromOneOnTheWireAndRecalledOnItsPort)
{
    EXPECT_EQ(parsed(handler.onResponeGetUserMode(request({}))).value("data").toObject().value("userMode").toInt(), 1);
    OvFileIniManager::setValue(QStringLiteral("comport"), QStringLiteral("COM12"));
    {
        OvBusRecorder bus{OvRemoteOutputCommands::UserModeRecall};
        const QJsonObject reply = parsed(handler.onResponeUpdateUserMode(request({{"userMode", 3}})));
        EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_UpdateUserMode");
        EXPECT_FALSE(reply.contains("data"));
        turnEvents();
        EXPECT_EQ(bus.texts, QStringList{QStringLiteral("2*12")});
    }
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("usermode")).toInt(), 2);
    EXPECT_EQ(parsed(handler.onResponeGetUserMode(request({}))).value("data").toObject().value("userMode").toInt(), 3);
    OvFileIniManager::setValue(QStringLiteral("comport"), QStringLiteral("/dev/ttyUSB3"));
    OvBusRecorder bus{OvRemoteOutputCommands::UserModeRecall};
    handler.onResponeUpdateUserMode(request({{"userMode", 1}}));
    handler.onResponeUpdateUserMode(request({}));
    turnEvents();
    EXPECT_EQ(bus.texts, QStringList{QStringLiteral("0*3")}) << "empty params recall nothing";
}

TEST(OvRemoteOutputCommands, APortNumberIsTheDigitsItsNameEndsIn)
{
    const std::vector<std::pair<QString, int>> cases{{"COM12", 12}, {"com1", 1}, {"/dev/ttyUSB3", 3}, {"/dev/ttyS0", 0},
                                                     {"COM", 0}, {"", 0}, {"COM99999999999999", 0}};
    for (const auto &[name, number] : cases)
        EXPECT_EQ(OvRemoteOutputCommands::portNumber(name), number) << qPrintable(name);
}

TEST_F(OutputTest, ModesAndTheProjectNameAreRead)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    const QJsonObject mode = parsed(handler.onResponeGetPretidingMode(request({{"x", 1}})));
    EXPECT_EQ(mode.value("OrvaneMsg").toString(), "OrvaneMsg_LayerAdjust");
    EXPECT_TRUE(mode.value("data").toObject().value("realMode").toBool());
    const QJsonObject changed = parsed(handler.onResponePretidingModeChanged(request({})));
    EXPECT_EQ(changed.value("OrvaneMsg").toString(), "OrvaneMsg_SetPretidingMode");
    EXPECT_FALSE(changed.contains("data"));
    const QJsonObject project = parsed(handler.onResponeProjectInfo(request({})));
    EXPECT_EQ(project.value("OrvaneMsg").toString(), "OrvaneMsg_ProjectInfo");
    EXPECT_FALSE(project.contains("data")) << "no project is open";
}

} // namespace

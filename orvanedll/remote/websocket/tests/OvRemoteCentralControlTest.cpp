// The module list and the command a remote client runs, through the
// handler and a real central-control manager installed in provider slot 29.
#include "remote/websocket/OvRemoteCentralControl.h"
#include "remote/websocket/OvWebSocketResponeHandler.h"

#include "control/centralcontrol/OvCentralControlManager.h"
#include "shell/OrvaneDllProvider.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace RemoteCentralControlTest {

OvCentralControlManager *installed = nullptr;

QJsonObject button(const QString &name, const QJsonArray &commands)
{
    return {{"packageName", name}, {"guid", "{" + name + "}"}, {"commands", commands}};
}

QJsonObject module(int type, const QString &name, bool visible, const QJsonArray &commands, bool enableCmd = true)
{
    const QJsonObject group{{"groupName", "g"}, {"guid", "{g}"}, {"commandPackages", QJsonArray{button("b", commands)}}};
    return {{"moduleType", type}, {"moduleName", name}, {"guid", "{" + name + "}"}, {"visible", visible},
            {"enableCmd", enableCmd}, {"commandGroups", QJsonArray{group}}};
}

class RemoteCentralControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
        command = QJsonObject{{"connectionType", 1}, {"commandSendType", 0}, {"address", "127.0.0.1"},
                              {"port", int(listener.localPort())}, {"commandText", "0d 0a ff"}, {"guid", "{c}"}};
        const QJsonArray modules{module(0, "hall", true, {command}), module(0, "hidden", false, {command}),
                                 module(2, "splicer", true, {command}, false)};
        manager.load();
        manager.applyConfig(OvCentralControlManager::buildConfigJson({{"ModuleList", modules}}, {}), false);
        installed = &manager;
        OrvaneDllProvider::centralControlManagerAccessor = [] { return installed; };
        handler.setIdentificationID("req-9");
    }
    void TearDown() override { OrvaneDllProvider::centralControlManagerAccessor = nullptr; }

    static QJsonObject parsed(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }
    QJsonObject execute(const QJsonObject &params, int loginMode = 2)
    {
        return parsed(OvRemoteCentralControl::executeCommand({{"OrvaneMsg", "OrvaneMsg_ExcuteCentreControlCommand"},
                                                             {"params", params}},
                                                            loginMode, "req-9"));
    }

    QUdpSocket listener;
    QJsonObject command;
    OvCentralControlManager manager;
    OvWebSocketResponeHandler handler;
};

TEST_F(RemoteCentralControl, TheListHoldsTheServerAndTheVisibleModulesWithTheirSwitches)
{
    const QJsonObject reply = parsed(handler.onResponeGetModuleList({}));
    EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_GetModuleList");
    EXPECT_EQ(reply.value("identificationID").toString(), "req-9");
    EXPECT_EQ(reply.value("code").toInt(), 1);
    const QJsonArray list = reply.value("ModuleList").toArray();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).toObject().value("moduleType").toInt(), 1);
    EXPECT_EQ(list.at(1).toObject().value("moduleName").toString(), "hall");
    EXPECT_EQ(list.at(2).toObject().value("moduleName").toString(), "splicer");
    auto commandsOf = [](const QJsonValue &entry) {
        return entry.toObject().value("commandGroups").toArray().at(0).toObject().value("commandPackages").toArray()
            .at(0).toObject().value("commands").toArray();
    };
    EXPECT_EQ(commandsOf(list.at(1)).size(), 1);
    EXPECT_TRUE(commandsOf(list.at(2)).isEmpty()) << "the splicer's commands are off";
    EXPECT_EQ(commandsOf(manager.moduleListJson().value("ModuleList").toArray().at(2)).size(), 1)
        << "the module itself keeps them";
}

TEST_F(RemoteCentralControl, AStoredCommandIsSentAndAnythingElseIsRefused)
{
    const QJsonObject sent = execute(command);
    EXPECT_EQ(sent.value("code").toInt(-1), 1);
    ASSERT_TRUE(listener.hasPendingDatagrams() || listener.waitForReadyRead(3000));
    EXPECT_EQ(listener.receiveDatagram().data().toHex(), QByteArray("0d0aff"));

    QJsonObject relay = command;
    relay.insert("address", "10.1.2.3");
    QJsonObject otherText = command;
    otherText.insert("commandText", "00");
    for (const QJsonObject &params : {relay, otherText, QJsonObject()}) {
        const QJsonObject refused = execute(params);
        EXPECT_EQ(refused.value("code").toInt(-1), 0);
        EXPECT_FALSE(refused.value("data").toObject().value("msg").toString().isEmpty());
    }
    EXPECT_EQ(execute(command, 4).value("code").toInt(-1), 0) << "a presenter runs no commands";
    EXPECT_FALSE(listener.waitForReadyRead(300));
}

TEST_F(RemoteCentralControl, ThePicturesGoAsPngAndAnUnreadableOneIsEmpty)
{
    QTemporaryDir dir;
    QImage name(40, 20, QImage::Format_RGB32);
    name.fill(Qt::red);
    const QString path = dir.filePath("name.png");
    ASSERT_TRUE(name.save(path));
    manager.applyConfig(OvCentralControlManager::buildConfigJson(manager.moduleListJson(),
                                                                 {{0, path}, {1, dir.filePath("gone.png")}}),
                        false);
    const QJsonObject reply = parsed(handler.onResponeGetCentreControlPublicConfiger({}));
    EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_GetCentreControlPublicConfiger");
    EXPECT_EQ(reply.value("code").toInt(-1), 1);
    const QJsonObject data = reply.value("data").toObject();
    const QImage sent = QImage::fromData(QByteArray::fromBase64(data.value("name").toString().toLatin1()), "PNG");
    EXPECT_EQ(sent.size(), QSize(40, 20));
    EXPECT_EQ(sent.pixel(3, 3), QColor(Qt::red).rgb());
    EXPECT_EQ(data.value("logo").toString(), QString());
}

TEST(RemoteCentralControlRequest, MissingSerialKeysRead8N1)
{
    const CentralControl::st_CommonCmdSendStru request = OvRemoteCentralControl::sendRequestOf(
        {{"connectionType", 0}, {"com", "ttyUSB0"}, {"baudRate", 9600}, {"commandText", "A"}, {"comParity", "odd"}});
    EXPECT_EQ(request.connectionType, 0);
    EXPECT_EQ(request.com, "ttyUSB0");
    EXPECT_EQ(request.baudRate, 9600);
    EXPECT_EQ(request.comDataBits, 8);
    EXPECT_EQ(request.comStopBit, 1);
    EXPECT_EQ(request.comParity, 0);
}

} // namespace RemoteCentralControlTest

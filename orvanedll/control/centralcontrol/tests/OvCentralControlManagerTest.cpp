// The manager over the real settings store and bus: first start, what it
// stores and announces, the COM ports it holds open, the sender each
// connection type reaches, and which remote commands it sends.
#include "control/centralcontrol/OvCCtrlJsonReader.h"
#include "control/centralcontrol/OvCCtrlSplicerModule.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvControlDev.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace ManagerTest {

using namespace CentralControl;
using Manager = OvCentralControlManager;

class OvCentralControlManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings()->setConfigValue(Manager::dataKey, QVariant());
        settings()->setConfigValue(Manager::imageKey, QVariant());
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    static void store(const QByteArray &json) { settings()->setConfigValue(Manager::dataKey, json); }
    QList<int> delivered()
    {
        QCoreApplication::processEvents();
        return bus.ids;
    }
    static QStringList names(const Manager &manager)
    {
        QStringList found;
        for (const auto &module : manager.modules())
            found << QStringLiteral("%1:%2").arg(module->moduleName()).arg(module->moduleType());
        return found;
    }

    OvBusRecorder bus{Manager::ModulesStored, Manager::PicturesStored};
};

TEST_F(OvCentralControlManagerTest, AFirstStartMakesTheDefaultsAndStoresWhatItRead)
{
    Manager manager;
    manager.load();
    EXPECT_EQ(names(manager), QStringList({"模块1:0", "拼接器:2"}));
    auto *common = qobject_cast<OvCCtrlCommonModule *>(manager.modules().at(0).data());
    ASSERT_EQ(common->rootCmdLet()->children.size(), 1);
    EXPECT_EQ(common->rootCmdLet()->children.at(0)->name, QStringLiteral("组1"));
    auto *splicer = qobject_cast<OvCCtrlSplicerModule *>(manager.modules().at(1).data());
    ASSERT_NE(splicer, nullptr);
    EXPECT_EQ(splicer->rootCmdLet()->children.at(0)->children.size(), 2);
    EXPECT_EQ(settings()->getConfigByteArray(Manager::dataKey), QByteArray("{}"));
    EXPECT_EQ(settings()->getConfigStringList(Manager::imageKey),
              QStringList({Manager::defaultNamePicture, Manager::hostLogoPicture}));
    EXPECT_EQ(delivered(), QList<int>({Manager::PicturesStored, Manager::ModulesStored}));
    for (int type : {0, 1, 2})
        EXPECT_NE(manager.sender(type), nullptr) << type;
    EXPECT_NE(manager.sender(1), manager.sender(2));
    EXPECT_EQ(manager.sender(3), nullptr);
}

TEST_F(OvCentralControlManagerTest, AnEmptyStoredListStaysEmptyAndNothingIsStored)
{
    store(R"({"ModuleList":[]})");
    settings()->setConfigValue(Manager::imageKey, QStringList({"a.png", "b.png"}));
    Manager manager;
    manager.load();
    manager.load();
    EXPECT_TRUE(manager.modules().isEmpty());
    EXPECT_EQ(manager.moduleListJson(), QJsonDocument::fromJson(R"({"ModuleList":[]})").object());
    EXPECT_EQ(delivered(), QList<int>({Manager::PicturesStored})) << "the pictures are taken once";
}

TEST_F(OvCentralControlManagerTest, AnUnreadableStoreIsKeptAndTheDefaultsServe)
{
    for (const QByteArray &stored : {QByteArray("{\"ModuleList\":[{\"moduleType\":0,"), QByteArray("[1,2]")}) {
        store(stored);
        Manager manager;
        manager.load();
        EXPECT_EQ(names(manager), QStringList({"模块1:0", "拼接器:2"})) << stored.constData();
        EXPECT_EQ(settings()->getConfigByteArray(Manager::dataKey), stored);
    }
}

TEST_F(OvCentralControlManagerTest, StoredCommonModulesGetASplicerAppendedAndUnknownTypesSkipped)
{
    store(R"({"ModuleList":[{"moduleType":0,"moduleName":"A"},{"moduleType":5,"moduleName":"X"},
                             {"moduleName":"B"},[1]]})");
    settings()->setConfigValue(Manager::imageKey, QStringList({"only-one.png"}));
    Manager manager;
    manager.load();
    EXPECT_EQ(names(manager), QStringList({"A:0", "B:0", ":0", "拼接器:2"}));
    EXPECT_EQ(manager.images(), (QMap<int, QString>{{0, Manager::defaultNamePicture}, {1, Manager::hostLogoPicture}}));
}

TEST_F(OvCentralControlManagerTest, AListReadsAtMostItsBoundOfModules)
{
    QJsonArray many;
    for (int i = 0; i < OvCCtrlJsonReader::maxModules + 40; ++i)
        many.append(QJsonObject{{"moduleType", i % 2 ? 2 : 0}, {"moduleName", QString::number(i)}});
    const Manager::ModuleList modules = Manager::parseModuleList({{"ModuleList", many}});
    ASSERT_EQ(modules.size(), OvCCtrlJsonReader::maxModules);
    EXPECT_EQ(modules.last()->moduleName(), QString::number(OvCCtrlJsonReader::maxModules - 1));
}

QJsonObject configWith(const QJsonObject &modules, const QString &logo)
{
    return Manager::buildConfigJson(modules, {{0, QStringLiteral("name.png")}, {1, logo}});
}

QJsonObject comModule(const QStringList &ports)
{
    QJsonArray commands;
    for (const QString &port : ports)
        commands.append(QJsonObject{{"name", port}, {"guid", "{c" + port + "}"}, {"connectionType", 0}, {"com", port},
                                    {"commandText", "01"}});
    // With their GUIDs: a node without one gets a new one on every read.
    const QJsonObject button{{"packageName", "b"}, {"guid", "{b}"}, {"commands", commands}};
    const QJsonObject group{{"groupName", "g"}, {"guid", "{g}"}, {"commandPackages", QJsonArray{button}}};
    const QJsonObject module{{"moduleType", 0}, {"moduleName", "M"}, {"guid", "{m}"}, {"commandGroups", QJsonArray{group}}};
    return {{"ModuleList", QJsonArray{module}}};
}

TEST_F(OvCentralControlManagerTest, ASaveHoldsTheNewPortBeforeItLetsTheOldOneGo)
{
    OvComDevManager *serial = OvComDevManager::instance();
    const QString com3 = QStringLiteral("central-test-COM3");
    const QString com4 = QStringLiteral("central-test-COM4");
    Manager manager;
    manager.applyConfig(configWith(comModule({com3, com3}), "logo.png"), false);
    ASSERT_NE(serial->deviceByName(com3), nullptr);
    EXPECT_EQ(serial->deviceByName(com3)->useCount(), 1) << "two commands on one port are one user";
    EXPECT_EQ(Manager::comPortsInUse(manager.modules()), QStringList({com3}));

    int com3UsersWhenCom4Came = -1;
    const auto watch = QObject::connect(serial, &OvComDevManager::devsChanged, [&] {
        if (serial->deviceByName(com4) && com3UsersWhenCom4Came < 0)
            com3UsersWhenCom4Came = serial->deviceByName(com3)->useCount();
    });
    manager.applyConfig(configWith(comModule({com4}), "logo.png"), false);
    QObject::disconnect(watch);
    EXPECT_EQ(com3UsersWhenCom4Came, 1);
    EXPECT_EQ(serial->deviceByName(com4)->useCount(), 1);
    EXPECT_EQ(serial->deviceByName(com3)->useCount(), 0);
    EXPECT_EQ(settings()->getConfigByteArray(Manager::dataKey), QJsonDocument(comModule({com4})).toJson(QJsonDocument::Compact));
}

TEST_F(OvCentralControlManagerTest, ASaveOfOnlyTheLogoStoresOnlyThePictures)
{
    Manager manager;
    manager.applyConfig(configWith(comModule({}), "logo.png"), false);
    EXPECT_EQ(delivered(), QList<int>({Manager::PicturesStored, Manager::ModulesStored}));
    // What the configuration page hands back: the modules as they write themselves.
    const QJsonObject saved = manager.moduleListJson();
    manager.applyConfig(configWith(saved, "logo.png"), false);
    bus.ids.clear();
    store("untouched");
    manager.applyConfig(configWith(saved, "other-logo.png"), false);
    EXPECT_EQ(delivered(), QList<int>({Manager::PicturesStored}));
    EXPECT_EQ(settings()->getConfigByteArray(Manager::dataKey), QByteArray("untouched"));
    EXPECT_EQ(settings()->getConfigStringList(Manager::imageKey), QStringList({"name.png", "other-logo.png"}));
    bus.ids.clear();
    manager.applyConfig(configWith(saved, "other-logo.png"), false);
    EXPECT_TRUE(delivered().isEmpty());
}

// A module with one UDP command for the listener's port.
QJsonObject udpModule(quint16 port, bool visible, int type = 0, bool enableCmd = true, const QString &text = "ON")
{
    const QJsonObject command{{"name", "on"},           {"connectionType", 1},  {"address", "127.0.0.1"}, {"port", port},
                              {"commandSendType", 1},   {"commandText", text},  {"baudRate", 9600}};
    const QJsonObject button{{"packageName", "b"}, {"commands", QJsonArray{command}}};
    const QJsonObject group{{"groupName", "g"}, {"commandPackages", QJsonArray{button}}};
    return {{"ModuleList", QJsonArray{QJsonObject{{"moduleType", type}, {"moduleName", "M"}, {"visible", visible},
                                                  {"enableCmd", enableCmd}, {"commandGroups", QJsonArray{group}}}}}};
}

st_CommonCmdSendStru udpRequest(quint16 port, const QString &text)
{
    st_CommonCmdSendStru request;
    request.connectionType = 1;
    request.commandSendType = 1;
    request.address = QStringLiteral("127.0.0.1");
    request.port = port;
    request.commandText = text;
    return request;
}

TEST_F(OvCentralControlManagerTest, RemoteCommandsGoOnlyWhenAVisibleModuleHoldsThem)
{
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 port = listener.localPort();
    struct Case
    {
        const char *what;
        QJsonObject modules;
        st_CommonCmdSendStru request;
        bool sent;
        QByteArray arrives = "ON";
    };
    const QString linkage = QStringLiteral("SW #param1 TO #param2;");
    st_CommonCmdSendStru otherSendType = udpRequest(port, "ON");
    otherSendType.commandSendType = 0;
    st_CommonCmdSendStru tcp = udpRequest(port, "ON");
    tcp.connectionType = 2;
    const Case cases[] = {
        {"stored", udpModule(port, true), udpRequest(port, "ON"), true},
        {"other text", udpModule(port, true), udpRequest(port, "OFF"), false},
        {"other port", udpModule(port, true), udpRequest(quint16(port + 1), "ON"), false},
        {"other send type", udpModule(port, true), otherSendType, false},
        {"other connection", udpModule(port, true), tcp, false},
        {"hidden module", udpModule(port, false), udpRequest(port, "ON"), false},
        {"splicer with commands on", udpModule(port, true, 2, true), udpRequest(port, "ON"), true},
        {"splicer with commands off", udpModule(port, true, 2, false), udpRequest(port, "ON"), false},
        {"linkage filled in", udpModule(port, true, 2, true, linkage), udpRequest(port, "SW 3 TO out-7;"), true,
         "SW 3 TO out-7;"},
        {"linkage with more text", udpModule(port, true, 2, true, linkage), udpRequest(port, "SW 3 TO 7; RESET;"), false},
        {"linkage left empty", udpModule(port, true, 2, true, linkage), udpRequest(port, "SW  TO 7;"), false},
    };
    for (const Case &c : cases) {
        Manager manager;
        manager.load();
        manager.applyConfig(configWith(c.modules, "logo.png"), false);
        EXPECT_EQ(manager.sendStoredCommand(c.request), c.sent ? Manager::StoredSend::Sent : Manager::StoredSend::NotStored)
            << c.what;
        const bool arrived = listener.hasPendingDatagrams() || listener.waitForReadyRead(c.sent ? 3000 : 200);
        EXPECT_EQ(arrived, c.sent) << c.what;
        if (arrived) {
            EXPECT_EQ(listener.receiveDatagram().data(), c.arrives) << c.what;
        }
    }
}

TEST_F(OvCentralControlManagerTest, NoSenderBeforeLoadAndForOtherTypes)
{
    Manager manager;
    EXPECT_FALSE(manager.sendCommand(udpRequest(9, "x")));
    manager.load();
    st_CommonCmdSendStru request = udpRequest(9, "x");
    request.connectionType = 7;
    EXPECT_FALSE(manager.sendCommand(request));
    EXPECT_EQ(Manager::createModule(QStringLiteral("x"), 1), nullptr);
}

} // namespace ManagerTest

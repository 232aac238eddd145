// The custom-device store read at start and written back in its normal
// form only when that form differs; the role hand-over to the station
// network on a settings change.
#include "control/linkage/OvCustomDeviceManager.h"
#include "shell/OvSDNetwork.h"

#include "msgbus/OvMsgEngine.h"
#include "support/OvScopedSetting.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace CustomDeviceManagerTest {

QSettings store(const QString &application = OvCustomDeviceManager::applicationName())
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, OvCustomDeviceManager::organisationName(),
                     application);
}

void clearStores()
{
    for (const QString &name : {QStringLiteral("CustomDevices"), QStringLiteral("CustomDevices-Display")}) {
        QSettings settings = store(name);
        settings.clear();
        settings.sync();
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CustomDevices : public ::testing::Test
{
protected:
    void SetUp() override { clearStores(); }
    void TearDown() override { clearStores(); }
};

TEST_F(CustomDevices, GroupsOfAnyNameAreRewrittenInOrderKeepingUnknownKeys)
{
    {
        QSettings settings = store();
        settings.setValue(QStringLiteral("custom 0/userName"), QStringLiteral("left"));
        settings.setValue(QStringLiteral("custom 0/address"), QStringLiteral("10.0.0.1"));
        settings.setValue(QStringLiteral("custom 0/role"), QStringLiteral("8"));
        settings.setValue(QStringLiteral("custom 2/userName"), QStringLiteral("middle"));
        settings.setValue(QStringLiteral("custom 2/address"), QStringLiteral("not an address"));
        settings.setValue(QStringLiteral("custom 2/note"), QStringLiteral("kept"));
        settings.setValue(QStringLiteral("foo/userName"), QStringLiteral("right"));
        settings.setValue(QStringLiteral("foo/product"), QStringLiteral("Orvane"));
        settings.sync();
    }
    auto manager = std::make_unique<OvCustomDeviceManager>();
    ASSERT_EQ(manager->devices().size(), 3);
    EXPECT_EQ(manager->devices().at(0).node.role, 8);
    EXPECT_TRUE(manager->devices().at(1).node.address.isNull());
    manager.reset();

    QSettings settings = store();
    EXPECT_EQ(settings.childGroups(), (QStringList{"custom 0", "custom 1", "custom 2"}));
    EXPECT_EQ(settings.value(QStringLiteral("custom 0/role")).toInt(), 8);
    EXPECT_EQ(settings.value(QStringLiteral("custom 1/userName")).toString(), QStringLiteral("middle"));
    EXPECT_EQ(settings.value(QStringLiteral("custom 1/address")).toString(), QString());
    EXPECT_EQ(settings.value(QStringLiteral("custom 1/note")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(settings.value(QStringLiteral("custom 2/product")).toString(), QStringLiteral("Orvane"));
    EXPECT_EQ(settings.value(QStringLiteral("custom 2/role")).toString(), QStringLiteral("0"));
}

TEST_F(CustomDevices, AStoreInNormalFormIsNotRewritten)
{
    QString path;
    {
        QSettings settings = store();
        settings.beginGroup(QStringLiteral("custom 0"));
        for (const char *key : {"userName", "address", "product", "product_version", "host"})
            settings.setValue(QLatin1String(key), QString());
        settings.setValue(QStringLiteral("role"), 2);
        settings.endGroup();
        settings.sync();
        path = settings.fileName();
    }
    // A comment is lost by any rewrite through the store.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("; written by hand\n");
    file.close();
    const QByteArray before = fileBytes(path);
    { OvCustomDeviceManager manager; }
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(CustomDevices, TheDisplayProgramKeepsItsOwnListBesideTheMainOne)
{
    {
        QSettings settings = store(QStringLiteral("CustomDevices"));
        settings.setValue(QStringLiteral("other/userName"), QStringLiteral("main"));
        settings.sync();
    }
    const OvScopedSetting display(QStringLiteral("ExeName"), QStringLiteral("Display"));
    EXPECT_EQ(OvCustomDeviceManager::applicationName(), QStringLiteral("CustomDevices-Display"));
    { OvCustomDeviceManager manager; EXPECT_TRUE(manager.devices().isEmpty()); }
    QSettings main = store(QStringLiteral("CustomDevices"));
    EXPECT_EQ(main.childGroups(), QStringList{QStringLiteral("other")});
    EXPECT_FALSE(store().fileName().contains(QLatin1Char('\\')));
    EXPECT_NE(store().fileName(), main.fileName());
}

// A station network that is ready but has no core behind it: the role
// hand-over shows in its automatic relation roles.
class ReadyNetwork : public OvSDNetwork
{
public:
    ReadyNetwork() { install(this); }
    ~ReadyNetwork() override { install(nullptr); }
    bool hasCore() const override { return ready; }
    bool ready = true;
};

TEST_F(CustomDevices, ARoleChangeReachesTheStationNetwork)
{
    ReadyNetwork network;
    OvCustomDeviceManager manager;
    const OvScopedSetting role(QLatin1String(OvCustomDeviceManager::roleKey), 2);
    OvMsgEngine *bus = OvMsgEngine::instance();

    bus->sendMessageTo(1102, QStringList{QStringLiteral("Volume")}, &manager, false);
    EXPECT_FALSE(network.isRole(OvNetData::DisplayEnd));
    bus->sendMessageTo(1102, QStringList{QStringLiteral("OrvaneDeviceRole")}, &manager, false);
    EXPECT_TRUE(network.isRole(OvNetData::DisplayEnd));   // a master builds its display relations

    network.ready = false;
    OvConfiger::instance()->setConfigValue(QLatin1String(OvCustomDeviceManager::roleKey), 8);
    bus->sendMessageTo(1102, QStringList{QStringLiteral("OrvaneDeviceRole")}, &manager, false);
    EXPECT_TRUE(network.isRole(OvNetData::DisplayEnd));   // not ready: nothing handed over
    network.ready = true;
    bus->sendMessageTo(1102, QStringList{QStringLiteral("OrvaneDeviceRole")}, &manager, false);
    EXPECT_EQ(network.autoBuildRoles(), 0);
}

} // namespace CustomDeviceManagerTest

// The access passwords: the sealed table of entered passwords (and the
// older plain form, read once), what a station publishes of its own
// password, and the two stations of this process on the loopback where the
// password's owner checks the proof of what was entered or typed.
#include "support/OvLogCapture.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include "remote/OvInputPwd.h"
#include "remote/OvPasswordManager.h"
#include "shell/OvSDNetwork.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvCloudUserPasswords.h"
#include "smalldialogs/OvLockPassword.h"
#include "smalldialogs/OvPasswordWidget.h"

#include <QDataStream>
#include <QLabel>
#include <QPushButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace PasswordManagerTest {

const QByteArray secret("password-manager-secret");
const QString ownerPassword = QStringLiteral("tea at five");
constexpr int master = 2, slave = 8;

QString legacyText(const QMap<QString, QString> &table)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << table;
    return QString::fromLocal8Bit(bytes.toBase64());
}

void clearSettings()
{
    OvConfiger *settings = OvConfiger::instance();
    for (const char *key : {"SDNetworkConnectionPwd", "OrvanePassword", "OrvaneConnectionName", "SDNetworkVersion",
                            "OrvaneDeviceRole", "SDNetworkConnectionData"})
        settings->removeConfigValue(QLatin1String(key));
}

QString labelText(OvInputPwd &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("lblPwdTips"))->text();
}

} // namespace PasswordManagerTest

class PasswordManagerStore : public ::testing::Test
{
protected:
    void SetUp() override { PasswordManagerTest::clearSettings(); }
    void TearDown() override { PasswordManagerTest::clearSettings(); }
};

TEST_F(PasswordManagerStore, ALegacyPlainTableIsReadOnceAndSealed)
{
    using namespace PasswordManagerTest;
    OvConfiger *settings = OvConfiger::instance();
    const QString legacy = legacyText({{QStringLiteral("10.0.0.3:a"), QStringLiteral("first one")},
                                       {QStringLiteral("10.0.0.4:b"), QStringLiteral("second")}});
    settings->setConfigValue(QLatin1String(OvPasswordManager::settingKey), legacy);
    OvPasswordManager manager;
    manager.start();

    EXPECT_EQ(manager.password(QStringLiteral("10.0.0.3:a")), QStringLiteral("first one"));
    EXPECT_EQ(manager.password(QStringLiteral("10.0.0.4:b")), QStringLiteral("second"));
    const QVariant stored = settings->value(QLatin1String(OvPasswordManager::settingKey));
    EXPECT_NE(stored.type(), QVariant::String);
    // Neither password is readable in what is stored now.
    QByteArray everything;
    for (const QVariant &value : stored.toMap())
        everything += value.toString().toUtf8();
    EXPECT_FALSE(everything.contains("first one"));
    EXPECT_FALSE(QString::fromUtf8(QByteArray::fromBase64(everything)).contains(QStringLiteral("second")));
    EXPECT_TRUE(OvPasswordManager::readLegacyTable(QStringLiteral("not base64 of a map")).isEmpty());
}

TEST_F(PasswordManagerStore, AnUnchangedPasswordWritesNothing)
{
    OvPasswordManager manager;
    manager.start();
    ASSERT_TRUE(manager.setPassword(QStringLiteral("10.0.0.3:a"), QStringLiteral("one")));
    OvConfiger *settings = OvConfiger::instance();
    const QVariant before = settings->value(QLatin1String(OvPasswordManager::settingKey));
    ASSERT_TRUE(manager.setPassword(QStringLiteral("10.0.0.3:a"), QStringLiteral("one")));
    // Sealing again would give another text for the same password.
    EXPECT_EQ(settings->value(QLatin1String(OvPasswordManager::settingKey)), before);
    EXPECT_FALSE(manager.setPassword(QString(), QStringLiteral("one")));
}

TEST_F(PasswordManagerStore, PublishesOnlyWhetherThereIsAPasswordAndItsSalt)
{
    using namespace PasswordManagerTest;
    OvSDNetwork network;
    OvSDNetwork::install(&network);
    OvPasswordManager manager;
    manager.start();
    EXPECT_FALSE(network.publishedData().value(QLatin1String(OvPasswordManager::dataName))
                     .value(QStringLiteral("hasPassword"))
                     .toBool());

    OvLockPassword::set(*OvConfiger::instance(), ownerPassword);
    manager.publishPassword();
    const OvDataPack published = network.publishedData().value(QLatin1String(OvPasswordManager::dataName));
    OvSDNetwork::install(nullptr);
    const QString stored = OvLockPassword::storedHash(*OvConfiger::instance());
    EXPECT_TRUE(published.value(QStringLiteral("hasPassword")).toBool());
    EXPECT_EQ(published.value(QStringLiteral("salt")).toString(), OvCloudUserPasswords::saltRecipe(stored));
    EXPECT_FALSE(published.contains(QStringLiteral("password")));
    // Neither the password nor its hash's key leaves the station.
    const QByteArray bytes = OvDataPack::toByteArray(published);
    EXPECT_FALSE(bytes.contains(ownerPassword.toUtf8()));
    EXPECT_FALSE(bytes.contains(OvCloudUserPasswords::storedKey(stored)));
    EXPECT_FALSE(bytes.contains(OvCloudUserPasswords::storedKey(stored).toBase64()));
}

TEST_F(PasswordManagerStore, ARelationIsAskedForOnlyWithSomethingToProve)
{
    OvPasswordManager manager;
    manager.start();
    const QString key = QStringLiteral("10.0.0.3:a");
    EXPECT_TRUE(manager.isPasswordAccepted(key));
    manager.setReportedPassword(key, QStringLiteral("yes"));
    EXPECT_FALSE(manager.isPasswordAccepted(key));
    manager.setPassword(key, QStringLiteral("entered"));
    EXPECT_TRUE(manager.isPasswordAccepted(key));
}

TEST_F(PasswordManagerStore, TheTestWithoutAReportedPasswordSaysItIsWrong)
{
    using namespace PasswordManagerTest;
    OvPasswordManager manager;
    manager.start();
    OvPasswordManager::install(&manager);
    OvTest::LogCapture log;
    OvInputPwd dialog(QStringLiteral("10.0.0.9:z"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnPwdTest"))->click();
    EXPECT_EQ(labelText(dialog), QStringLiteral("密码错误!"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblPwdTips"))->property("bHasError").toString(),
              QStringLiteral("true"));
    EXPECT_TRUE(manager.password(QStringLiteral("10.0.0.9:z")).isEmpty());
    OvPasswordManager::install(nullptr);
}

// A master service of this process with its password manager, and a bare
// slave core that owns the access password (the process's "OrvanePassword").
class PasswordManagerStations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace PasswordManagerTest;
        clearSettings();
        OvLockPassword::set(*OvConfiger::instance(), ownerPassword);
        const QList<quint16> ports = OvTest::freeUdpPorts(2);
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), master);
        station = std::make_unique<OvTest::StationService>(OvTest::loopbackStationSetup(
            QUuid::createUuid().toString(QUuid::WithoutBraces), ports[0], {ports[1]}, secret));
        manager.start();
        OvPasswordManager::install(&manager);
        ASSERT_TRUE(station->start());
        OvDataPack published;
        published.setValue(QStringLiteral("hasPassword"), true);
        published.setValue(QStringLiteral("salt"),
                           OvCloudUserPasswords::saltRecipe(OvLockPassword::storedHash(*OvConfiger::instance())));
        slaveCore = std::make_unique<OvStationClient>(
            QStringLiteral("slave"), slave, QMap<QString, OvDataPack>{{QStringLiteral("AppPassword"), published}},
            OvTest::loopbackStationSetup(QStringLiteral("slave-id"), ports[1], {ports[0]}, secret));
        slaveCore->start();
        slaveKey = slaveCore->localNodeData().key();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return manager.reported(slaveKey).hasPassword; }));
    }
    void TearDown() override
    {
        slaveCore.reset();
        station.reset();
        OvPasswordManager::install(nullptr);
        PasswordManagerTest::clearSettings();
    }

    OvPasswordManager manager;
    std::unique_ptr<OvTest::StationService> station;
    std::unique_ptr<OvStationClient> slaveCore;
    QString slaveKey;
};

TEST_F(PasswordManagerStations, TheTestAsksTheStationItself)
{
    using namespace PasswordManagerTest;
    OvInputPwd dialog(slaveKey);
    auto *field = dialog.findChild<OvPasswordWidget *>(QStringLiteral("passwordWidget"));
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btnPwdTest"));
    struct Typed { QString text; QString shown; };
    for (const Typed &typed : {Typed{QStringLiteral("coffee at six"), QStringLiteral("密码错误!")},
                               Typed{ownerPassword, QStringLiteral("密码正确!")}}) {
        field->setText(typed.text);
        button->click();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return labelText(dialog) == typed.shown; }))
            << typed.text.toStdString();
    }
    // Testing stores nothing.
    EXPECT_TRUE(manager.password(slaveKey).isEmpty());
}

TEST_F(PasswordManagerStations, TheRelationIsBuiltOnlyAfterTheRightPassword)
{
    using namespace PasswordManagerTest;
    const QString slavePeerKey = slaveCore->localNodeData().peerKey();
    OvTest::LogCapture log;
    (*station)->autoBuildRelations(slave, true);
    // Stored, with nothing entered: not even asked for.
    (*station)->upgradeSettings(slave, {slavePeerKey});
    EXPECT_FALSE(log.linesContaining(QStringLiteral("密码错误，无法建立关系: key:")).isEmpty());

    manager.setPassword(slaveKey, QStringLiteral("coffee at six"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        return log.linesContaining(QStringLiteral("密码错误，无法建立关系: key:")).size() >= 2;
    }));
    EXPECT_TRUE(slaveCore->controllingKey().isEmpty());

    manager.setPassword(slaveKey, ownerPassword);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return (*station)->relatedConnectionNames(slave).contains(slavePeerKey); }));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(ownerPassword)) << line.toStdString();
}

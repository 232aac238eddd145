// Another station's settings edited from this one, between two processes
// of this test program joined over 127.0.0.1 with the station secret: the
// slave process answers from the station request table with its own
// settings store; this one (the master) reads them with request 10017,
// shows them in the settings dialog, and Ok sends only the changed key
// (11008), which the slave takes because the key is shared with slaves. A
// slave key that is not shared is refused there, no secret travels, and a
// station without the secret changes nothing.
#include "SettingsRemoteStation.h"

#include "ui/settings/OvSettingsKeyTable.h"
#include "ui/settings/OvStationQuestion.h"
#include "ui/settings/OvSystemSettings.h"

#include "ovconfig/OvConfiger.h"
#include "shell/OvRequestHandlerMap.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QByteArray secret("settings-secret");

} // namespace

// The slave: its own settings store, the key table, and the request table
// answering; it prints its port and serves until the master's stop file.
TEST(RemoteSettings, DISABLED_SlaveServes)
{
    QTemporaryDir own;
    OvConfiger::setDefaultRegRoot(own.path());
    ASSERT_EQ(OvConfiger::defaultRegRoot(), own.path()) << "the store was made before the slave chose its folder";
    OvConfiger *store = OvConfiger::instance();
    OvSettingsKeyTable::registerIn(store);
    store->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    store->setConfigValue(QStringLiteral("SyncFPS"), 0);
    store->setConfigValue(QStringLiteral("FPSFixed"), true);
    store->setConfigValue(QStringLiteral("EquipmentName"), QStringLiteral("slave-box"));
    SettingsTest::SlaveStation slave(secret);
    ASSERT_TRUE(slave.start());
    SettingsTest::say("SLAVE PORT", qEnvironmentVariable("OV_SLAVE_PORT"));
    const QString stop = qEnvironmentVariable("OV_SLAVE_STOP_FILE");
    ASSERT_TRUE(QTest::qWaitFor([&stop] { return QFile::exists(stop); }, 120000));
}

TEST(RemoteSettings, TheMasterChangesOnlyWhatItEditedAndTheSlaveSharesIt)
{
    SettingsTest::SlaveProcess slave(QStringLiteral("RemoteSettings.DISABLED_SlaveServes"));
    const int port = slave.value(QStringLiteral("SLAVE PORT")).toInt();
    ASSERT_GT(port, 0) << qPrintable(slave.output());

    SettingsTest::MasterStation master(secret, slave);
    ASSERT_TRUE(master.join());

    OvDialogAutoAnswer answers;
    QString shownName;
    answers.setTimeout(60000);
    answers.run([&](QWidget *dialog) {
        shownName = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_deviceName"))->text();
        dialog->findChild<OvUILIB::OvToolButton *>(QStringLiteral("rBtn_SyncFPS"))->setChecked(true);
        dialog->findChild<QComboBox *>(QStringLiteral("cmb_SyncFPS"))->setCurrentIndex(2);
        // The station's name is kept to its own station: not shared.
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_deviceName"))->setText(QStringLiteral("renamed"));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_TRUE(OvSystemSettings::showForStation(SettingsTest::slaveKey, 8, nullptr));
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(shownName, QStringLiteral("slave-box"));

    QVariantMap after;
    ASSERT_TRUE(QTest::qWaitFor(
        [&after] {
            after = OvStationQuestion::ask(SettingsTest::slaveKey, OvSystemSettings::localSettingsRequest).toMap();
            return after.value(QStringLiteral("SyncFPS")).toInt() == 2;
        },
        10000))
        << after.value(QStringLiteral("SyncFPS")).toInt();
    EXPECT_FALSE(after.value(QStringLiteral("FPSFixed")).toBool());
    EXPECT_EQ(after.value(QStringLiteral("EquipmentName")).toString(), QStringLiteral("slave-box"));
    EXPECT_FALSE(after.contains(QStringLiteral("OrvanePassword")));

    // A station without the secret proves nothing: it has no connection to
    // send a forged setting on, and nothing changes.
    const QList<quint16> intruderPort = OvTest::freeUdpPorts(1);
    OvStationClient intruder(QStringLiteral("intruder"), 2, {},
                             OvTest::loopbackStationSetup(QStringLiteral("intruder"), intruderPort[0],
                                                          {slave.slavePort()}, QByteArray("guessed")));
    intruder.start();
    OvTest::turnEventsFor(3000);
    EXPECT_FALSE(intruder.isProven(SettingsTest::slaveKey));
    EXPECT_TRUE(intruder.connectedKeys(0xFFFF).isEmpty());
    after = OvStationQuestion::ask(SettingsTest::slaveKey, OvSystemSettings::localSettingsRequest).toMap();
    EXPECT_EQ(after.value(QStringLiteral("SyncFPS")).toInt(), 2);

    EXPECT_TRUE(slave.finish()) << qPrintable(slave.output());
}

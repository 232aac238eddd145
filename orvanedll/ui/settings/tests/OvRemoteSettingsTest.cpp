// Another station's settings edited from this one, between two processes
// of this test program joined over 127.0.0.1 with the station secret: the
// slave process answers from the station request table with its own
// settings store; this one (the master) reads them with request 10017,
// shows them in the settings dialog, and Ok sends only the changed key
// (11008), which the slave takes because the key is shared with slaves. A
// slave key that is not shared is refused there, no secret travels, and a
// station without the secret changes nothing.
#include "ui/settings/OvSettingsKeyTable.h"
#include "ui/settings/OvStationQuestion.h"
#include "ui/settings/OvSystemSettings.h"

#include "ovconfig/OvConfiger.h"
#include "shell/OvRequestHandlerMap.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLoopbackRequests.h"
#include "support/OvLoopbackSDNetwork.h"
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

// The loopback network with requests: what the station network core does
// for the settings dialog.
class RequestingNetwork : public OvLoopbackSDNetwork
{
public:
    RequestingNetwork(OvTest::LoopbackStation &station) : OvLoopbackSDNetwork(station, QStringLiteral("127.0.0.1")), m_own(station) {}
    bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done) override
    {
        return m_own.sendRequest(name, type, OvDataPack::toByteArray(pack), false, waitMs, std::move(done));
    }

private:
    OvTest::LoopbackStation &m_own;
};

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
    OvTest::LoopbackStation slave(QStringLiteral("slave"), 8, secret);
    OvTest::answerRequestsFromTable(slave);
    OvLoopbackSDNetwork network(slave, QStringLiteral("127.0.0.1"));
    std::printf("SLAVE PORT %d\n", int(slave.port()));
    std::fflush(stdout);
    const QString stop = qEnvironmentVariable("OV_SLAVE_STOP_FILE");
    ASSERT_TRUE(QTest::qWaitFor([&stop] { return QFile::exists(stop); }, 120000));
}

TEST(RemoteSettings, TheMasterChangesOnlyWhatItEditedAndTheSlaveSharesIt)
{
    QTemporaryDir run;
    const QString stop = run.filePath(QStringLiteral("stop"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OV_SLAVE_STOP_FILE"), stop);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RemoteSettings.DISABLED_SlaveServes"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    QString out;
    int port = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            out += QString::fromUtf8(child.readAllStandardOutput());
            const int at = out.indexOf(QStringLiteral("SLAVE PORT "));
            if (at >= 0)
                port = out.mid(at + 11).section(QLatin1Char('\n'), 0, 0).toInt();
            return port > 0 || child.state() == QProcess::NotRunning;
        },
        60000));
    ASSERT_GT(port, 0) << qPrintable(out);

    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    OvTest::LoopbackStation master(QStringLiteral("master"), 2, secret);
    RequestingNetwork network(master);
    ASSERT_TRUE(master.join(quint16(port)));
    ASSERT_TRUE(QTest::qWaitFor([&master] { return master.isProven(QStringLiteral("slave")); }, 10000));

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
    EXPECT_TRUE(OvSystemSettings::showForStation(QStringLiteral("slave"), 8, nullptr));
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(shownName, QStringLiteral("slave-box"));

    QVariantMap after;
    ASSERT_TRUE(QTest::qWaitFor(
        [&after] {
            after = OvStationQuestion::ask(QStringLiteral("slave"), OvSystemSettings::localSettingsRequest).toMap();
            return after.value(QStringLiteral("SyncFPS")).toInt() == 2;
        },
        10000))
        << after.value(QStringLiteral("SyncFPS")).toInt();
    EXPECT_FALSE(after.value(QStringLiteral("FPSFixed")).toBool());
    EXPECT_EQ(after.value(QStringLiteral("EquipmentName")).toString(), QStringLiteral("slave-box"));
    EXPECT_FALSE(after.contains(QStringLiteral("OrvanePassword")));

    // A station without the secret proves nothing and changes nothing.
    OvTest::LoopbackStation intruder(QStringLiteral("intruder"), 2, QByteArray("guessed"));
    EXPECT_FALSE(intruder.join(quint16(port)));
    OvDataPack forged;
    forged.setName(QStringLiteral("SysSetting"));
    forged.setValue(QStringLiteral("SyncFPS"), 3);
    EXPECT_FALSE(intruder.query(QStringLiteral("slave"), OvSystemSettings::settingsRequest, OvDataPack::toByteArray(forged),
                                false, 5000)
                     .toBool());
    after = OvStationQuestion::ask(QStringLiteral("slave"), OvSystemSettings::localSettingsRequest).toMap();
    EXPECT_EQ(after.value(QStringLiteral("SyncFPS")).toInt(), 2);

    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(child.waitForFinished(30000));
    out += QString::fromUtf8(child.readAll());
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ]"))) << qPrintable(out);
}

// A machine A (its daemon and its main program, processes of their own, the
// power layer on a private system bus whose login1 only notes the calls)
// and a peer daemon B in this test on 127.0.0.1 with the same station
// secret: A's daemon starts its program again when it is killed; B's
// commands with the proof of A's access password restart the program in a
// work mode and reboot the machine after the program said goodbye; the
// same commands without the proof change nothing and are logged.
#include "OvDaemonRun.h"

#include "app/OvPeerCommandProof.h"
#include "core/OvClient.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include "network/link/OvNetData.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvFakeLogind.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvPrivateDBusDaemon.h"
#include "support/OvWaitUntil.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace DaemonRemoteOperationsTests {

using namespace OvDaemonTest;
using OvTest::turnEventsUntil;

const QByteArray secret = QByteArrayLiteral("the stage's secret");
const QString password = QStringLiteral("stage door");

OvConfigLocations settingsOf(const Home &home)
{
    OvConfigLocations where = home.settingsLocations();
    return where;
}

QVariant settingOf(const Home &home, const QString &key)
{
    OvConfiger settings(settingsOf(home));
    settings.loadConfig();
    return settings.value(key);
}

// The programs run as another user when the test runs as root: they must
// reach the bus's socket.
void openToOthers(const QString &busAddress)
{
    static const QRegularExpression path(QStringLiteral("path=([^,]+)"));
    const QString socket = path.match(busAddress).captured(1);
    ::chmod(QFile::encodeName(socket).constData(), 0777);
    // Its folders, up to the shared temporary folder, let others pass.
    for (QDir folder = QFileInfo(socket).dir(); folder.path() != QDir::rootPath() && folder.path() != "/tmp";
         folder.cdUp()) {
        struct stat info;
        const QByteArray name = QFile::encodeName(folder.path());
        if (::stat(name.constData(), &info) == 0)
            ::chmod(name.constData(), (info.st_mode & 07777) | S_IXOTH);
    }
}

QList<qint64> mainPrograms(const Home &home)
{
    return processesOf(programPath(QStringLiteral("Orvane")), home.runtimeFolder());
}

TEST(OvDaemonRemoteOperationsProcess, APeerWithTheProofRestartsAndRebootsAndWithoutItChangesNothing)
{
    OvTest::PrivateDBusDaemon systemBus;
    ASSERT_FALSE(systemBus.address.isEmpty()) << "dbus-daemon did not start";
    openToOthers(systemBus.address);
    OvTest::DBusServiceThread<OvTest::FakeLogind> logind(systemBus.address, QStringLiteral("org.freedesktop.login1"),
                                                          QStringLiteral("/org/freedesktop/login1"));
    logind.start();
    ASSERT_TRUE(OvTest::waitUntil([&] { return logind.service.load(); }));

    // Machine A's settings: the secret, the access password's hash, a role.
    Home home;
    {
        OvConfiger settings(settingsOf(home));
        settings.loadConfig();
        settings.setSecret(QStringLiteral("StationSecret"));
        settings.setConfigValue(QStringLiteral("StationSecret"), QString::fromUtf8(secret));
        settings.setConfigValue(QStringLiteral("OrvanePassword"), OvCloudUserPasswords::hashPassword(password, 1000));
        settings.setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    }
    home.handOver();
    const QList<quint16> discovery = OvTest::freeUdpPorts(2);
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 tcpPort = probe.serverPort();
    probe.close();
    const QString nodeA = QStringLiteral("machine-a");
    auto onBus = [&](QProcessEnvironment &env) { env.insert("DBUS_SYSTEM_BUS_ADDRESS", systemBus.address); };
    ProgramRun daemon(home, QStringLiteral("OvDaemon"),
                      {"--discovery-port", QString::number(discovery[0]), "--discovery-targets",
                       QStringLiteral("127.0.0.1:%1").arg(discovery[1]), "--tcp-port", QString::number(tcpPort),
                       "--node-name", nodeA},
                      onBus);
    ASSERT_TRUE(daemon.waitForLog(QStringLiteral("runs as user"))) << daemon.log().toStdString();
    auto host = std::make_unique<ProgramRun>(home, QStringLiteral("Orvane"), QStringList(), onBus);
    ASSERT_TRUE(daemon.waitForLog(QStringLiteral("Main program pid"), 90000)) << daemon.log().toStdString();
    ASSERT_TRUE(host->waitForLog(QStringLiteral("Main window initialised"), 90000)) << host->log().toStdString();

    // Killed, the program is started again, once.
    ::kill(pid_t(host->pid()), SIGKILL);
    ASSERT_TRUE(host->finish());
    ASSERT_TRUE(turnEventsUntil([&] { return daemon.log().count("Main program pid") == 2; }, 90000))
        << daemon.log().toStdString();
    QList<qint64> running = mainPrograms(home);
    ASSERT_EQ(running.size(), 1);
    const qint64 restarted = running.first();
    EXPECT_NE(restarted, host->pid());
    EXPECT_EQ(daemon.log().count("ended without a goodbye"), 1) << daemon.log().toStdString();

    // Peer B, in this test.
    OvClientOptions options;
    options.discoveryPort = discovery[1];
    options.targets.append(OvClientOptions::Target(QHostAddress(QHostAddress::LocalHost), discovery[0]));
    options.secret = secret;
    OvClient peer(QStringLiteral("machine-b"), {}, options);
    peer.start();
    const QString keyA = QStringLiteral("127.0.0.1:Orvane Y4:%1").arg(tcpPort);
    OvNetData recordA;
    ASSERT_TRUE(turnEventsUntil(
        [&] {
            return peer.connectionNames().contains(keyA) && peer.nodeData(keyA, recordA)
                   && recordA.data.value("app_password").contains("salt");
        },
        60000));
    const QByteArray key = OvPeerCommandProof::keyFor(password, recordA.data.value("app_password"));
    auto signedPack = [&](int type, OvDataPack pack) {
        OvPeerCommandProof::sign(pack, type, nodeA, key, QDateTime::currentMSecsSinceEpoch());
        return pack;
    };

    // Without the proof: refused and logged, nothing changes.
    OvDataPack backup;
    backup.setValue("appType", 1);
    backup.setValue("appModel", 1);
    backup.setValue("connectName", nodeA);
    peer.sendCommand(keyA, 1510, backup);
    peer.sendCommand(keyA, 1511, OvDataPack());
    ASSERT_TRUE(turnEventsUntil([&] { return daemon.log().count("refused: the command carries no proof") == 2; },
                                  20000))
        << daemon.log().toStdString();
    EXPECT_EQ(mainPrograms(home), QList<qint64>{restarted});
    EXPECT_EQ(settingOf(home, "OrvaneDeviceRole").toInt(), 2);
    EXPECT_TRUE(logind.service.load()->powerCalls().isEmpty());

    // With it: the program restarts in backup mode.
    peer.sendCommand(keyA, 1510, signedPack(1510, backup));
    ASSERT_TRUE(turnEventsUntil([&] { return daemon.log().count("Main program pid") == 3; }, 90000))
        << daemon.log().toStdString();
    running = mainPrograms(home);
    ASSERT_EQ(running.size(), 1);
    EXPECT_NE(running.first(), restarted);
    EXPECT_EQ(settingOf(home, "OrvaneDeviceRole").toInt(), 4);
    EXPECT_EQ(daemon.log().count("ended without a goodbye"), 1) << daemon.log().toStdString();

    // The reboot reaches logind only after the program said goodbye.
    peer.sendCommand(keyA, 1511, signedPack(1511, OvDataPack()));
    ASSERT_TRUE(turnEventsUntil([&] { return !logind.service.load()->powerCalls().isEmpty(); }, 60000))
        << daemon.log().toStdString();
    EXPECT_EQ(logind.service.load()->powerCalls(), QStringList{"Reboot"});
    ASSERT_TRUE(daemon.waitForLog(QStringLiteral("Reboot asked of the system"), 10000)) << daemon.log().toStdString();
    const QString log = daemon.log();
    const int goodbye = log.lastIndexOf(QStringLiteral("The main program says it quits"));
    EXPECT_GE(goodbye, 0) << log.toStdString();
    EXPECT_LT(goodbye, log.indexOf(QStringLiteral("Reboot asked of the system")));
    EXPECT_TRUE(log.contains(QStringLiteral("said goodbye before the reboot"))) << log.toStdString();
    EXPECT_FALSE(log.contains(password));

    EXPECT_TRUE(daemon.process.state() == QProcess::Running);
    endMainPrograms(home);
    logind.quit();
    logind.wait();
}

} // namespace DaemonRemoteOperationsTests

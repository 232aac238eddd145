// Daemons as processes of their own on 127.0.0.1, each with its own
// discovery and TCP port and naming the others as discovery targets: those
// that share the station secret connect pairwise, a frozen one is dropped
// 20 s after its last heart beat and a killed one as its sockets close, and
// one without the secret, or a datagram that names another address, gets
// nothing.
#include "OvDaemonRun.h"

#include "core/OvPeerWire.h"
#include "network/link/OvNetData.h"
#include "ovconfig/OvConfiger.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTcpServer>
#include <QUdpSocket>

#include <csignal>
#include <memory>
#include <vector>

using namespace OvDaemonTest;

namespace {

const QString secretKey = QStringLiteral("StationSecret");
const QString connectedLine = QStringLiteral("Peer daemon connected:");

struct Daemon
{
    // Held until the daemon starts, so no two daemons are given one port.
    QUdpSocket discoveryProbe;
    QTcpServer tcpProbe;
    quint16 discoveryPort = 0;
    quint16 tcpPort = 0;
    Home home;

    Daemon()
    {
        discoveryProbe.bind(QHostAddress(QHostAddress::LocalHost), 0);
        tcpProbe.listen(QHostAddress(QHostAddress::LocalHost), 0);
        discoveryPort = discoveryProbe.localPort();
        tcpPort = tcpProbe.serverPort();
    }
    std::unique_ptr<ProgramRun> run;

    QString key() const { return QStringLiteral("127.0.0.1:Orvane Y4:%1").arg(tcpPort); }

    void start(const QByteArray &secret, const QList<quint16> &targets)
    {
        discoveryProbe.close();
        tcpProbe.close();
        if (!secret.isEmpty()) {
            OvConfigLocations where = home.settingsLocations();
            OvConfiger settings(where);
            settings.loadConfig();
            settings.setSecret(secretKey);
            settings.setConfigValue(secretKey, QString::fromUtf8(secret));
        }
        home.handOver();
        QStringList list;
        for (quint16 port : targets)
            list << QStringLiteral("127.0.0.1:%1").arg(port);
        run = std::make_unique<ProgramRun>(
            home, QStringLiteral("OvDaemon"),
            QStringList{"--discovery-port", QString::number(discoveryPort), "--discovery-targets", list.join(','),
                        "--tcp-port", QString::number(tcpPort), "--node-name", QStringLiteral("node %1").arg(tcpPort)});
    }
};

// Starts `daemons` with one secret, each naming all the others'.
void startAll(std::vector<std::unique_ptr<Daemon>> &daemons, const QByteArray &secret)
{
    for (auto &daemon : daemons) {
        QList<quint16> targets;
        for (const auto &other : daemons)
            if (other != daemon)
                targets << other->discoveryPort;
        daemon->start(secret, targets);
    }
}

} // namespace

TEST(OvDaemonPeerNetwork, ThreeDaemonsConnectPairwiseAndDropOneThatFallsSilentOrIsKilled)
{
    std::vector<std::unique_ptr<Daemon>> daemons;
    for (int i = 0; i < 3; ++i)
        daemons.push_back(std::make_unique<Daemon>());
    startAll(daemons, QByteArrayLiteral("the group's secret"));
    for (auto &daemon : daemons)
        for (const auto &other : daemons)
            if (other != daemon)
                ASSERT_TRUE(daemon->run->waitForLog(connectedLine + QLatin1Char(' ') + other->key(), 20000))
                    << daemon->run->log().toStdString();

    // A frozen daemon keeps its sockets open but sends nothing more.
    Daemon &frozen = *daemons[2];
    ::kill(pid_t(frozen.run->pid()), SIGSTOP);
    QElapsedTimer sinceFrozen;
    sinceFrozen.start();
    const QString expired = QStringLiteral("心跳超时未响应， 终端当前远端机器连接, key: ") + frozen.key();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(daemons[i]->run->waitForLog(expired, 30000)) << daemons[i]->run->log().toStdString();
        // Its last heart beat left at most a second before it froze.
        EXPECT_GE(sinceFrozen.elapsed(), 19000);
        EXPECT_LE(sinceFrozen.elapsed(), 22000);
    }
    ::kill(pid_t(frozen.run->pid()), SIGKILL);

    // A killed daemon's sockets close with it: its peer drops it at once.
    Daemon &killed = *daemons[1];
    ::kill(pid_t(killed.run->pid()), SIGKILL);
    QElapsedTimer sinceKill;
    sinceKill.start();
    ASSERT_TRUE(daemons[0]->run->waitForLog(QStringLiteral("Peer connection ended: ") + killed.key(), 5000))
        << daemons[0]->run->log().toStdString();
    EXPECT_LE(sinceKill.elapsed(), 2000);
    EXPECT_EQ(daemons[0]->run->log().count(connectedLine), 2) << daemons[0]->run->log().toStdString();
}

TEST(OvDaemonPeerNetwork, ADaemonWithoutTheSecretAndAForeignDatagramGetNothing)
{
    std::vector<std::unique_ptr<Daemon>> daemons;
    for (int i = 0; i < 2; ++i)
        daemons.push_back(std::make_unique<Daemon>());
    Daemon outsider;
    daemons[0]->start(QByteArrayLiteral("the group's secret"), {daemons[1]->discoveryPort, outsider.discoveryPort});
    daemons[1]->start(QByteArrayLiteral("the group's secret"), {daemons[0]->discoveryPort, outsider.discoveryPort});
    outsider.start(QByteArray(), {daemons[0]->discoveryPort, daemons[1]->discoveryPort});
    ASSERT_TRUE(daemons[0]->run->waitForLog(connectedLine + QLatin1Char(' ') + daemons[1]->key(), 20000))
        << daemons[0]->run->log().toStdString();

    // A record naming 127.0.0.9, sent from 127.0.0.1 by another program.
    OvNetData forged;
    forged.magic = OvNetData::daemonMagic;
    forged.name = QStringLiteral("forged");
    forged.address = QHostAddress(QStringLiteral("127.0.0.9"));
    forged.role = 0;
    forged.identifier = QStringLiteral("Orvane Y4");
    forged.port = 40999;
    forged.broadcast = QHostAddress(QStringLiteral("127.255.255.255"));
    forged.instanceText = QStringLiteral("{forged}");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import socket,sys; socket.socket(socket.AF_INET, socket.SOCK_DGRAM)"
                                 ".sendto(bytes.fromhex(sys.argv[1]), ('127.0.0.1', int(sys.argv[2])))"),
                  QString::fromLatin1(OvPeerWire::datagram(forged).toHex()), QString::number(daemons[0]->discoveryPort)});
    ASSERT_TRUE(python.waitForFinished(10000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    EXPECT_TRUE(daemons[0]->run->waitForLog(QStringLiteral("Discovery datagram from 127.0.0.1 names 127.0.0.9; dropped"), 5000))
        << daemons[0]->run->log().toStdString();

    // The outsider is the lower side of one pair and the higher of the
    // other: either way a daemon with the secret turns its channel away.
    const QRegularExpression refused(
        QStringLiteral("Peer channel from 127\\.0\\.0\\.1:\\d+ closed: it did not prove the station secret"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto &daemon : daemons) {
            daemon->run->process.waitForReadyRead(50);
            if (daemon->run->log().contains(refused))
                return true;
        }
        return false;
    }, 10000)) << daemons[0]->run->log().toStdString();
    QThread::msleep(3000);
    for (auto &daemon : daemons) {
        daemon->run->waitForLog(connectedLine, 5000);
        const QString log = daemon->run->log();
        EXPECT_FALSE(log.contains(QStringLiteral("信道成功: ") + outsider.key())) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("信道成功：") + outsider.key())) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("127.0.0.9:Orvane Y4"))) << log.toStdString();
        EXPECT_EQ(log.count(connectedLine), 1) << log.toStdString();
    }
    EXPECT_FALSE(outsider.run->log().contains(connectedLine)) << outsider.run->log().toStdString();
}

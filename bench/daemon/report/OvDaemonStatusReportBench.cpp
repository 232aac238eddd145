// One status report (13005) as the daemon sends it each second: the items
// of this machine and of 2, 8 and 32 proven peers read from the network
// core's records (real peer daemons on 127.0.0.1, each with the node data
// the peers publish), written as the pack's bytes, framed as the link's record and
// written on a local socket, read whole at the other end. The anchor, in
// the same run and interleaved: the bare write and read of the same bytes
// on the same sockets. Prints the medians of five rounds, ours over the
// anchor's, and the goal (the report at most twice the bare socket).
#include "common/BenchStats.h"

#include "app/OvDaemonProgramLink.h"
#include "app/OvSDNetwork.h"
#include "core/tests/OvPeerCoreTestSupport.h"
#include "support/OvWaitUntil.h"

#include "remote/daemonlink/OvDaemonLinkRecords.h"

#include "network/link/OvNetData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int trips = 300;
constexpr int rounds = 5;

// The node data a peer daemon publishes, as the report reads it.
void publishPeer(OvSDNetwork &peer, int i)
{
    OvDataPack system;
    system.setValue(QStringLiteral("cpu_usage"), i);
    system.setValue(QStringLiteral("mem_usage"), 40 + i);
    peer.setNodeData(QStringLiteral("system_info"), system);
    OvDataPack running;
    running.setValue(QStringLiteral("running"), QStringList{QStringLiteral("3")});
    peer.setNodeData(QStringLiteral("third_app_status"), running);
    OvDataPack password;
    password.setValue(QStringLiteral("hasPassword"), true);
    password.setValue(QStringLiteral("salt"), QByteArray(16, 's'));
    password.setValue(QStringLiteral("iterations"), 600000);
    peer.setNodeData(QStringLiteral("app_password"), password);
    OvDataPack thin;
    thin.setValue(QStringLiteral("isThin"), false);
    peer.setNodeData(QStringLiteral("mainAppInfo"), thin);
}

// A reporting daemon's network and `peers` peer daemons on 127.0.0.1 in a
// star: each peer names only the reporter, the reporter names them all.
struct Star
{
    explicit Star(int peers)
    {
        const QList<quint16> ports = OvPeerTest::freeUdpPorts(peers + 1);
        reporter.setNodeName(QStringLiteral("reporter"));
        reporter.setOptions(OvPeerTest::options(ports[0], ports.mid(1)));
        reporter.start();
        for (int i = 0; i < peers; ++i) {
            members.push_back(std::make_unique<OvSDNetwork>());
            members.back()->setNodeName(QStringLiteral("machine-%1").arg(i));
            QList<quint16> others = ports;
            others.removeAt(i + 1);
            members.back()->setOptions(OvPeerTest::options(ports[i + 1], others));
            members.back()->start();
            publishPeer(*members.back(), i);
        }
    }
    // True once the reporter holds a proven connection to every peer; the
    // peers' node data follows with their next heart beats.
    bool joined(int peers, int ms)
    {
        const bool all = OvTest::turnEventsUntil([&] { return reporter.connectionNames().size() == peers; }, ms);
        OvTest::turnEventsUntil([] { return false; }, 3000);
        return all;
    }

    OvSDNetwork reporter;
    std::vector<std::unique_ptr<OvSDNetwork>> members;
};

// The report as the link frames it, from the bytes the daemon sends.
QByteArray framed(const QByteArray &payload)
{
    return OvDaemonLib::OvDaemonLinkRecords::envelopeOf(OvDaemonProgramLink::StatusReport, payload);
}

void carry(QLocalSocket &from, QLocalSocket &to, const QByteArray &bytes)
{
    from.write(bytes);
    from.flush();
    qint64 got = 0;
    while (got < bytes.size() && (to.bytesAvailable() > 0 || to.waitForReadyRead(5000)))
        got += to.readAll().size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QLocalServer server;
    server.listen(folder.filePath(QStringLiteral("report")));
    QLocalSocket sender;
    sender.connectToServer(server.fullServerName());
    sender.waitForConnected(5000);
    server.waitForNewConnection(5000);
    QLocalSocket *receiver = server.nextPendingConnection();
    if (!receiver) {
        std::printf("the local socket did not connect\n");
        return 1;
    }
    for (int peers : {2, 8, 32}) {
        Star star(peers);
        if (!star.joined(peers, 60000)) {
            std::printf("the %d peer daemons did not all join the reporter\n", peers);
            return 1;
        }
        OvDaemonProgramLink link(&star.reporter);
        const QByteArray bytes = framed(link.statusReportBytes());
        std::vector<double> ours, anchor;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < trips; ++i)
                carry(sender, *receiver, framed(link.statusReportBytes()));
            ours.push_back(double(clock.nsecsElapsed()) / 1000.0 / trips);
            clock.start();
            for (int i = 0; i < trips; ++i)
                carry(sender, *receiver, bytes);
            anchor.push_back(double(clock.nsecsElapsed()) / 1000.0 / trips);
        }
        const double report = BenchStats::median(ours);
        const double bare = BenchStats::median(anchor);
        std::printf("13005 with %2d peers (%6d bytes): %7.1f us; bare socket %6.1f us; ratio %.2f (goal <= 2)\n", peers,
                    int(bytes.size()), report, bare, report / bare);
    }
    return 0;
}

// One status report (13005) as the daemon sends it each second: the items
// of this machine and of 2, 8 and 32 proven peers read from the core's
// records (a stand-in core that holds them, each with the node data the
// peers publish), written into the pack, framed as the link's record and
// written on a local socket, read whole at the other end. The anchor, in
// the same run and interleaved: the bare write and read of the same bytes
// on the same sockets. Prints the medians of five rounds, ours over the
// anchor's, and the goal (the report at most twice the bare socket).
#include "common/BenchStats.h"

#include "app/OvDaemonProgramLink.h"
#include "core/OvClient.h"

#include "remote/daemonlink/OvDaemonLinkRecords.h"

#include "envelope/OvRecordEnvelope.h"
#include "network/link/OvNetData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int trips = 300;
constexpr int rounds = 5;

class StandInCore : public OvClient
{
public:
    explicit StandInCore(int peers)
    {
        for (int i = 0; i < peers; ++i) {
            OvNetData node;
            node.name = QStringLiteral("machine-%1").arg(i);
            node.address = QHostAddress(QStringLiteral("10.0.0.%1").arg(i + 2));
            node.identifier = QStringLiteral("Orvane Y4");
            node.version = QStringLiteral("5.1.0");
            node.buildText = QStringLiteral("22789");
            node.form = false;
            OvDataPack system;
            system.setValue(QStringLiteral("cpu_usage"), i);
            system.setValue(QStringLiteral("mem_usage"), 40 + i);
            node.data.insert(QStringLiteral("system_info"), system);
            OvDataPack running;
            running.setValue(QStringLiteral("running"), QStringList{QStringLiteral("3")});
            node.data.insert(QStringLiteral("third_app_status"), running);
            OvDataPack password;
            password.setValue(QStringLiteral("hasPassword"), true);
            password.setValue(QStringLiteral("salt"), QByteArray(16, 's'));
            password.setValue(QStringLiteral("iterations"), 600000);
            node.data.insert(QStringLiteral("app_password"), password);
            OvDataPack thin;
            thin.setValue(QStringLiteral("isThin"), false);
            node.data.insert(QStringLiteral("mainAppInfo"), thin);
            const QString key = QStringLiteral("10.0.0.%1:Orvane Y4").arg(i + 2);
            keys.append(key);
            records.insert(key, node);
        }
    }
    QStringList connectionNames() const override { return keys; }
    bool nodeData(const QString &key, OvNetData &out) const override
    {
        if (!records.contains(key))
            return false;
        out.update(records.value(key));
        return true;
    }

private:
    QStringList keys;
    QMap<QString, OvNetData> records;
};

QByteArray framed(const OvDataPack &pack)
{
    return OvRecordEnvelope::wrap(OvDaemonLib::OvDaemonLinkRecords::write(
        OvDaemonLib::OvDaemonLinkRecords::Command{OvDaemonProgramLink::StatusReport, OvDataPack::toByteArray(pack)}));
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
        StandInCore core(peers);
        OvDaemonProgramLink link(&core);
        const QByteArray bytes = framed([&] {
            OvDataPack pack;
            link.statusReport().toPack(pack);
            return pack;
        }());
        std::vector<double> ours, anchor;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < trips; ++i) {
                OvDataPack pack;
                link.statusReport().toPack(pack);
                carry(sender, *receiver, framed(pack));
            }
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

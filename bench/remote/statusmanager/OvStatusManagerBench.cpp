// The network status manager of a master: its station network knows N
// stations (a third of them its backups, slaves and display ends, so each
// of those is a relation too), and its daemon reports all of them. Ours:
// one tick (prune, evaluate every record, the reachability pass; every
// machine is seen by the network, so nothing is pinged) with 50 and 200
// stations. The anchor, in the same run: a bare copy of the same 200
// records' list and a walk reading the fields a tick reads. Prints the
// median microseconds per tick of three rounds, our figure over the
// anchor's, and the goals (a tick at most 5 ms and at most 20 times the
// walk).
#include "common/BenchStats.h"

#include "remote/OvNetworkStatusManager.h"
#include "remote/daemonlink/OvDaemonNetData.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "shell/tests/OvStationFakes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <tuple>

namespace {

constexpr int ticks = 400;
constexpr int rounds = 3;

OvNetData station(int index)
{
    static const int roles[] = {4, 8, 16, 1, 8, 4};
    OvNetData node;
    node.address = QHostAddress(QStringLiteral("10.1.%1.%2").arg(index / 200).arg(index % 200 + 2));
    node.name = QStringLiteral("station %1").arg(index);
    node.identifier = QStringLiteral("Orvane Y4");
    node.version = QStringLiteral("4.0.1");
    node.buildText = QStringLiteral("1234");
    node.role = roles[index % 6];
    return node;
}

// A manager fed by the product's own messages: the network start and the
// daemon's report.
struct Installation
{
    explicit Installation(int stations)
    {
        OvNetworkStatusManager::install(nullptr);
        net.local = station(1000);
        net.local.role = 2;
        OvDaemonLib::OvDaemonNetData report;
        for (int i = 0; i < stations; ++i) {
            const OvNetData node = net.addNode(station(i), true);
            OvDaemonLib::OvDaemonNetDataItem item;
            item.address = node.address.toString();
            item.product = node.identifier;
            item.product_version = node.version;
            item.cpu_usage = i % 100;
            item.mem_usage = 50;
            report.items.append(item);
        }
        manager = std::make_unique<OvNetworkStatusManager>();
        OvMsgEngine::instance()->sendMessage(2514, std::any(), false);
        OvDataPack pack;
        report.toPack(pack);
        OvMsgEngine::instance()->sendMessage(13005, std::tuple<int, OvDataPack>(13005, pack), false);
        QCoreApplication::sendPostedEvents();
    }
    OvTest::StationFakes net;
    std::unique_ptr<OvNetworkStatusManager> manager;
};

double tickMicroseconds(OvNetworkStatusManager &manager)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < ticks; ++i)
        manager.tick();
    return double(clock.nsecsElapsed()) / 1000.0 / ticks;
}

double walkMicroseconds(const OvNetworkStatusManager &manager)
{
    qint64 sum = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < ticks; ++i) {
        const QList<OvNetworkStatusManager::Record> copy = manager.items();
        for (const OvNetworkStatusManager::Record &record : copy)
            sum += record->sourceFlags + record->statusFlags + record->expectedRole + record->key.size()
                 + record->observerKey.size() + record->version.size() + int(record->pingOk);
    }
    const double us = double(clock.nsecsElapsed()) / 1000.0 / ticks;
    std::fprintf(stderr, "%s", sum == -1 ? "." : "");
    return us;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QTemporaryDir settings;
    OvConfiger::setDefaultRegRoot(settings.path());

    std::vector<double> tick50, tick200, walk200;
    {
        Installation fifty(50);
        std::printf("records: %d (50 stations)\n", int(fifty.manager->items().size()));
        for (int round = 0; round < rounds; ++round)
            tick50.push_back(tickMicroseconds(*fifty.manager));
    }
    Installation twoHundred(200);
    std::printf("records: %d (200 stations)\n", int(twoHundred.manager->items().size()));
    for (int round = 0; round < rounds; ++round) {
        tick200.push_back(tickMicroseconds(*twoHundred.manager));
        walk200.push_back(walkMicroseconds(*twoHundred.manager));
    }
    const double ours50 = BenchStats::median(tick50);
    const double ours200 = BenchStats::median(tick200);
    const double anchor = BenchStats::median(walk200);
    std::printf("tick, 50 stations:        %9.1f us\n", ours50);
    std::printf("tick, 200 stations:       %9.1f us (goal <= 5000 us)\n", ours200);
    std::printf("bare copy and walk, 200:  %9.1f us\n", anchor);
    std::printf("tick 200 / bare walk:     %9.1f x (goal <= 20 x)\n", anchor > 0 ? ours200 / anchor : 0.0);
    return 0;
}

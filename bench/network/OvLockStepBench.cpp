// Lock-step points across station processes on 127.0.0.1 with one station
// secret: a master and one or two slaves (this program started again), each
// the station network service on the real station core with the command
// framework.
// The master runs a command whose redo passes 200 points; every station
// notes, on the machine's monotonic clock, when it reported each point and
// when its wait there ended. Our figure per point: from the last station's
// report to the last station's release. The anchor: a bare station request
// round trip over the same command channel between the same two processes,
// just before each command in the same run. Prints the median and 99th percentile of both (the median of
// three rounds) and our figure over the anchor's.
#include "common/BenchStats.h"

#include "network/OvNetPointer.h"
#include "network/tests/OvLockStepCoreStation.h"
#include "shell/OvRequestHandlerMap.h"
#include "shell/OvSDNetwork.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using CommandsTest::say;
using CommandsTest::StationProcess;

namespace {

constexpr int masterRole = 2, slaveRole = 8;
constexpr int pointCount = 200;
constexpr int roundTrips = 400;
constexpr int rounds = 3;
constexpr int benchCommandType = 99233;
constexpr int echoRequest = 99234;
const QByteArray groupSecret("lock-step-bench-secret");

qint64 nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The redo: the points one after the other, each noted as "point <i>
// <reported us> <released us>".
class PointsCommand : public OvCMD::OvCommandBase
{
public:
    explicit PointsCommand(const OvDataPack &pack) : OvCommandBase(pack) {}
    void redo() override
    {
        OvNetPointer point(QStringLiteral("?redo@Points@LockStepBench@@UEAAXXZ"));
        const int round = args().value(QStringLiteral("round")).toInt();
        QStringList lines;
        for (int i = 1; i <= pointCount; ++i) {
            const qint64 reported = nowUs();
            point.syncAndWait(5000, i, [] { return QVariant(nowUs()); });
            lines << QStringLiteral("point %1 %2 %3 %4").arg(round).arg(i).arg(reported).arg(nowUs());
        }
        say(lines.join(QLatin1Char('\n')));
        say(QStringLiteral("points %1 %2").arg(round).arg(point.isActive() ? QStringLiteral("done") : QStringLiteral("timed out")));
    }
    void undo() override {}
    int type() const override { return benchCommandType; }
    OvCMD::RemoteCommandAttributes attributes() const override
    {
        return OvCMD::ForwardToGroupB | OvCMD::ForwardWhenSyncDisabled;
    }
};
const OvCMD::CommandRegistration<PointsCommand> pointsRegistration(benchCommandType);

// A station process, driven by lines: "run" the command, "echo <peer>" the
// bare round trips (every station answers the echo request).
int runStation()
{
    // The bench measures the mechanism, not writing debug lines.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    OvRequestHandlerMap::registerHandler(echoRequest, OvRequestHandlerMap::Senders::AnyPeer, "echo",
                                         [](const OvDataPack &) { return QVariant(true); });
    return NetworkTest::runCoreLockStepStation([](const QString &line) {
        if (line.startsWith(QLatin1String("run "))) {
            OvDataPack pack;
            pack.setValue(QStringLiteral("round"), line.mid(4).toInt());
            OvCMD::executeCommand(std::make_shared<PointsCommand>(pack));
        } else if (line.startsWith(QLatin1String("echo "))) {
            const QString peer = QStringLiteral("127.0.0.1:") + line.mid(5);
            std::vector<double> trips;
            for (int i = 0; i < roundTrips; ++i) {
                const qint64 sent = nowUs();
                OvSDNetwork::shared()->sendRequest(peer, echoRequest, OvDataPack(), false, 5000);
                trips.push_back(double(nowUs() - sent));
            }
            std::sort(trips.begin(), trips.end());
            say(QStringLiteral("echo %1 %2").arg(trips[trips.size() / 2]).arg(trips[trips.size() * 99 / 100]));
        }
    });
}

struct Point
{
    qint64 reported = 0;
    qint64 released = 0;
};

// The points a station noted in a round, by index.
QMap<int, Point> pointsOf(StationProcess &station, int round)
{
    QMap<int, Point> points;
    for (const QString &line : station.said().split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 5 && parts.at(0) == QLatin1String("point") && parts.at(1).toInt() == round)
            points.insert(parts.at(2).toInt(), Point{parts.at(3).toLongLong(), parts.at(4).toLongLong()});
    }
    return points;
}

double percentile(std::vector<double> values, int percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * size_t(percent) / 100)];
}

bool measureGroup(int stations)
{
    QTemporaryDir homes;
    const QString self = QStringLiteral("LockStepBench.Station");
    const NetworkTest::CoreGroupEnvironment environment = NetworkTest::coreGroupEnvironment(stations - 1);
    StationProcess master(self, homes.filePath("master"), QStringLiteral("master"), masterRole, groupSecret, 0,
                          environment.master);
    const quint16 port = master.port();
    std::vector<std::unique_ptr<StationProcess>> slaves;
    for (int i = 1; i < stations; ++i)
        slaves.push_back(std::make_unique<StationProcess>(self, homes.filePath(QStringLiteral("slave%1").arg(i)),
                                                          QStringLiteral("slave%1").arg(i), slaveRole, groupSecret,
                                                          port, environment.slaves.at(i - 1)));
    for (auto &slave : slaves)
        if (!slave->waitFor(QStringLiteral("joined")))
            return false;
    master.send("peers");
    if (!master.waitFor(QStringLiteral("peers %1").arg(stations - 1)))
        return false;

    std::vector<double> medians, p99s, echoMedians, echoP99s;
    for (int round = 1; round <= rounds; ++round) {
        // The anchor between the same processes, just before the points.
        const int echoes = master.count(QStringLiteral("echo "));
        master.send("echo slave1");
        if (!master.waitFor(QStringLiteral("echo "), 60000))
            return false;
        // Reads on (waiting for a text never said) until this round's answer came.
        for (int turns = 0; master.count(QStringLiteral("echo ")) == echoes && turns < 600; ++turns)
            master.waitFor(QStringLiteral("\u0001"), 100);
        const QString echoLine = master.said().section(QStringLiteral("echo "), -1).section(QLatin1Char('\n'), 0, 0);
        echoMedians.push_back(echoLine.section(QLatin1Char(' '), 0, 0).toDouble());
        echoP99s.push_back(echoLine.section(QLatin1Char(' '), 1, 1).toDouble());

        master.send(QStringLiteral("run %1").arg(round));
        const QString done = QStringLiteral("points %1 ").arg(round);
        if (!master.waitFor(done, 120000))
            return false;
        for (auto &slave : slaves)
            if (!slave->waitFor(done, 120000))
                return false;
        if (master.said().contains(done + QStringLiteral("timed out"))) {
            std::fprintf(stderr, "the master timed out at a point\n");
            return false;
        }
        std::vector<QMap<int, Point>> noted{pointsOf(master, round)};
        for (auto &slave : slaves)
            noted.push_back(pointsOf(*slave, round));
        std::vector<double> release;
        for (int i = 1; i <= pointCount; ++i) {
            qint64 lastReport = 0, lastRelease = 0;
            for (const auto &station : noted) {
                lastReport = std::max(lastReport, station.value(i).reported);
                lastRelease = std::max(lastRelease, station.value(i).released);
            }
            release.push_back(double(lastRelease - lastReport));
        }
        medians.push_back(BenchStats::median(release));
        p99s.push_back(percentile(release, 99));
    }
    const double median = BenchStats::median(medians), p99 = BenchStats::median(p99s);
    const double echoMedian = BenchStats::median(echoMedians), echoP99 = BenchStats::median(echoP99s);
    std::printf("%d stations: last report to every release median %7.1f us p99 %7.1f us | bare request round trip "
                "median %7.1f us p99 %7.1f us | ratio median %.2f, p99 %.2f\n",
                stations, median, p99, echoMedian, echoP99, echoMedian > 0 ? median / echoMedian : 0.0,
                echoP99 > 0 ? p99 / echoP99 : 0.0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        return runStation();
    std::printf("%d points per command, %d bare round trips before each, median of %d rounds (ratio: ours / "
                "anchor; one report up and one announcement down is about one round trip)\n",
                pointCount, roundTrips, rounds);
    for (int stations : {2, 3})
        if (!measureGroup(stations)) {
            std::fprintf(stderr, "%d stations: the group did not come together\n", stations);
            return 1;
        }
    return 0;
}

// One tick of the daemon's usage sampler (processor times, memory load and
// the kept disk share, under its lock) beside a bare read of /proc/stat and
// /proc/meminfo, interleaved in the same run: the median of five rounds of
// 2,000 each, the ratio and the goal (a tick at most three bare reads).
// With --vmstat it also samples for 60 s beside `vmstat 1` and `free -b`
// and prints how far the processor and memory figures lie apart.
#include "common/BenchStats.h"

#include "app/OvRcConsumptionDetector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int ticks = 2000;
constexpr int rounds = 5;

qint64 bareRead()
{
    qint64 bytes = 0;
    for (const char *name : {"/proc/stat", "/proc/meminfo"}) {
        QFile file{QString::fromLatin1(name)};
        if (file.open(QIODevice::ReadOnly))
            bytes += file.read(64 * 1024).size();
    }
    return bytes;
}

// The busy share vmstat prints each second (100 less idle and wait) and
// the memory in use as free tells it, over `seconds`.
void compareWithVmstat(int seconds)
{
    OvRcConsumptionDetector detector;
    QProcess vmstat;
    vmstat.start(QStringLiteral("vmstat"), {QStringLiteral("-n"), QStringLiteral("1"), QString::number(seconds + 6)});
    std::vector<double> ours, theirs, memoryGap;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < (seconds + 5) * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        if (!vmstat.canReadLine()) {
            vmstat.waitForReadyRead(100);
            continue;
        }
        const QList<QByteArray> fields = vmstat.readLine().simplified().split(' ');
        bool number = false;
        const int idle = fields.value(14).toInt(&number);
        if (!number || fields.size() < 16 || clock.elapsed() < 6000)
            continue;
        ours.push_back(detector.cpuUsage());
        theirs.push_back(100 - idle - fields.value(15).toInt());
        QProcess free;
        free.start(QStringLiteral("free"), {QStringLiteral("-b")});
        free.waitForFinished();
        const QList<QByteArray> mem = free.readAllStandardOutput().split('\n').value(1).simplified().split(' ');
        const double total = mem.value(1).toDouble(), available = mem.value(6).toDouble();
        if (total > 0)
            memoryGap.push_back(std::fabs(detector.memoryLoad() - 100.0 * (total - available) / total));
    }
    double cpuOurs = 0, cpuTheirs = 0, worstMemory = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        cpuOurs += ours[i];
        cpuTheirs += theirs[i];
    }
    for (double gap : memoryGap)
        worstMemory = std::max(worstMemory, gap);
    const double n = double(std::max<size_t>(1, ours.size()));
    std::printf("over %zu s: processor %.1f %% (sampler) and %.1f %% (vmstat), %.1f points apart (goal <= 5); memory "
                "at most %.1f points from free's (goal <= 5)\n",
                ours.size(), cpuOurs / n, cpuTheirs / n, std::fabs(cpuOurs - cpuTheirs) / n, worstMemory);
    vmstat.kill();
    vmstat.waitForFinished();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Every tick reads the processor times: the clock moves a second a tick.
    quint32 clock = 0;
    OvRcConsumptionDetector::Sources sources;
    sources.clock = [&] { return clock; };
    OvRcConsumptionDetector detector(sources);
    detector.stop();
    std::vector<double> ours, anchor;
    qint64 bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < ticks; ++i) {
            clock += 1000;
            detector.sampleNow(nullptr);
        }
        ours.push_back(double(timer.nsecsElapsed()) / ticks / 1000.0);
        timer.restart();
        for (int i = 0; i < ticks; ++i)
            bytes += bareRead();
        anchor.push_back(double(timer.nsecsElapsed()) / ticks / 1000.0);
    }
    const double tick = BenchStats::median(ours), bare = BenchStats::median(anchor);
    std::printf("sampler tick %.1f us; bare read of /proc/stat and /proc/meminfo %.1f us (%lld bytes); ratio %.2f "
                "(goal <= 3)\n",
                tick, bare, (long long)(bytes / (rounds * ticks)), tick / bare);
    if (app.arguments().contains(QStringLiteral("--vmstat")))
        compareWithVmstat(60);
    return 0;
}

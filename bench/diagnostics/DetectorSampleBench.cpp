// 10,000 samples of the resource-use detector (processor, memory and the
// local disks, the disks' minute-long cache left out so that every sample
// reads them) beside the anchor: /proc/stat and /proc/meminfo read and
// statvfs taken of the same mounts in a plain loop. Three runs; the ratio of
// the medians is printed (goal <= 1.5).
#include "common/BenchStats.h"

#include "consumption/OvRcConsumptionDetector.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/statvfs.h>

#include <cstdio>

namespace DiagnosticsBench {

constexpr int kSamples = 10000;
constexpr int kRuns = 3;

double detectorRun(const QStringList &mounts)
{
    qint64 now = 0;
    OvRcConsumptionDetector::Sources sources;
    // Every sample past the processor's 200 ms guard and the disks' cache.
    sources.clock = [&now] { return now += 60001; };
    sources.disks = [mounts] {
        QList<OvDiskUsageInfo::Disk> disks;
        for (const QString &point : mounts) {
            struct statvfs sizes {};
            if (statvfs(QFile::encodeName(point).constData(), &sizes) == 0)
                disks << OvDiskUsageInfo::Disk{point, quint64(sizes.f_blocks) * sizes.f_frsize,
                                               quint64(sizes.f_blocks - sizes.f_bfree) * sizes.f_frsize};
        }
        return disks;
    };
    OvRcConsumptionDetector detector(sources);
    int sum = 0;
    const double ms = BenchStats::medianMs(1, [&] {
        for (int i = 0; i < kSamples; ++i) {
            detector.sample();
            sum += detector.cpuUsage() + detector.memoryUsage() + detector.diskUsage();
        }
    });
    std::printf("  (detector checksum %d)\n", sum % 7);
    return ms;
}

double plainRun(const QStringList &mounts)
{
    quint64 sum = 0;
    return BenchStats::medianMs(1, [&] {
        for (int i = 0; i < kSamples; ++i) {
            QFile stat(QStringLiteral("/proc/stat"));
            if (stat.open(QIODevice::ReadOnly))
                sum += quint64(stat.readLine().size());
            QFile meminfo(QStringLiteral("/proc/meminfo"));
            if (meminfo.open(QIODevice::ReadOnly))
                sum += quint64(meminfo.read(64 * 1024).size());
            for (const QString &point : mounts) {
                struct statvfs sizes {};
                if (statvfs(QFile::encodeName(point).constData(), &sizes) == 0)
                    sum += sizes.f_bfree;
            }
        }
    });
}

} // namespace DiagnosticsBench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QFile mountsFile(QStringLiteral("/proc/self/mounts"));
    mountsFile.open(QIODevice::ReadOnly);
    const QStringList mounts = OvDiskUsageInfo::blockMountPoints(mountsFile.readAll());
    std::vector<double> detector, plain;
    for (int r = 0; r < DiagnosticsBench::kRuns; ++r) {
        const double d = DiagnosticsBench::detectorRun(mounts);
        const double p = DiagnosticsBench::plainRun(mounts);
        detector.push_back(d);
        plain.push_back(p);
        std::printf("run %d: %d detector samples %.3f ms (%.2f us each), plain reads %.3f ms (%.2f us each), ratio %.2f\n",
                    r + 1, DiagnosticsBench::kSamples, d, d * 1000 / DiagnosticsBench::kSamples, p,
                    p * 1000 / DiagnosticsBench::kSamples, d / p);
    }
    const double d = BenchStats::median(detector);
    const double p = BenchStats::median(plain);
    std::printf("median over %lld mounts: detector %.2f us a sample, plain %.2f us, ratio %.2f (goal <= 1.5)\n",
                static_cast<long long>(mounts.size()), d * 1000 / DiagnosticsBench::kSamples,
                p * 1000 / DiagnosticsBench::kSamples, d / p);
    return 0;
}

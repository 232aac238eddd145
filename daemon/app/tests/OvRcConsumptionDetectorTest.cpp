// The usage sampler with its readings injected: the processor's five-sample
// average and its 200 ms guard, the disks' share and the mount table it
// comes from, and the figures as a sample leaves them; and the sampler on
// this machine beside vmstat and free for a few seconds.
#include "app/OvRcConsumptionDetector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace ConsumptionDetectorTests {

// Processor times that make each sample after the first as busy as the
// next share in `shares`.
struct ScriptedCpu
{
    QList<quint64> shares;
    OvMachineUsageReader::CpuTimes times;
    int reads = 0;
    bool operator()(OvMachineUsageReader::CpuTimes &out)
    {
        if (reads > 0) {
            const quint64 share = shares.value(reads - 1);
            times.total += 1000;
            times.busy += share * 10;
        }
        ++reads;
        out = times;
        return true;
    }
};

TEST(OvCpuUsageMeter, TheAverageTakesTheLastFiveSamplesAndTheFirstReadingOnlyStartsTheCount)
{
    auto script = std::make_shared<ScriptedCpu>();
    script->shares = {10, 20, 30, 40, 50, 60, 70};
    quint32 clock = 5000;
    OvCpuUsageMeter meter([script](OvMachineUsageReader::CpuTimes &times) { return (*script)(times); },
                          [&] { return clock; });
    EXPECT_EQ(meter.sample(), 0u);
    QList<quint32> averages;
    for (int i = 0; i < 7; ++i) {
        clock += 1000;
        averages << meter.sample();
    }
    EXPECT_EQ(averages, (QList<quint32>{10, 15, 20, 25, 30, 40, 50}));

    // Within 200 ms nothing is read and the average stays.
    const int reads = script->reads;
    clock += 200;
    EXPECT_EQ(meter.sample(), 50u);
    EXPECT_EQ(script->reads, reads);
    clock += 1;
    meter.sample();
    EXPECT_EQ(script->reads, reads + 1);
}

TEST(OvDiskUsage, TheShareSumsTheFixedDrivesAndIsOnePercentWithoutOne)
{
    const struct
    {
        const char *what;
        QList<OvDiskUsage::Drive> drives;
        int percent;
    } cases[] = {
        {"two drives", {{"/", 100000, 50000}, {"/data", 300000, 100000}}, 37},
        {"none", {}, 1},
        {"one of no size", {{"/", 0, 0}}, 1},
        {"a full drive", {{"/", 2048, 2048}}, 100},
    };
    for (const auto &one : cases) {
        quint32 clock = 0;
        OvDiskUsage disk([&] { return one.drives; }, [&] { return clock; });
        EXPECT_EQ(int(disk.usageFraction() * 100.0f), one.percent) << one.what;
    }
}

TEST(OvDiskUsage, TheMountTableGivesEachBlockDeviceOnceAndNoLoopDevice)
{
    const QByteArray mounts = "/dev/sda1 / ext4 rw 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "tmpfs /tmp tmpfs rw 0 0\n"
                              "/dev/loop3 /snap/core squashfs ro 0 0\n"
                              "/dev/sda1 /srv/bound ext4 rw 0 0\n"
                              "/dev/sdb1 /mnt/my\\040disk xfs rw 0 0\n"
                              "/dev/sdc1 /mnt/gone xfs rw 0 0\n";
    QStringList asked;
    const QList<OvDiskUsage::Drive> drives =
        OvDiskUsage::fixedDrives(mounts, [&](const QString &point, qint64 &total, qint64 &available) {
            asked << point;
            if (point == QLatin1String("/mnt/gone"))
                return false;
            total = qint64(3) << 30;
            available = qint64(1) << 30;
            return true;
        });
    EXPECT_EQ(asked, (QStringList{"/", "/mnt/my disk", "/mnt/gone"}));
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives[0].key, QByteArray("/"));
    EXPECT_EQ(drives[1].key, QByteArray("/mnt/my disk"));
    EXPECT_EQ(drives[1].totalMiB, 3072u);
    EXPECT_EQ(drives[1].usedMiB, 2048u);
}

TEST(OvRcConsumptionDetector, FiguresAreZeroUntilASampleAndTheObserverSeesOnlyTimedSamples)
{
    auto script = std::make_shared<ScriptedCpu>();
    script->shares = {30, 50};
    quint32 clock = 100000;
    OvRcConsumptionDetector::Sources sources;
    sources.cpuTimes = [script](OvMachineUsageReader::CpuTimes &times) { return (*script)(times); };
    sources.memoryLoad = [] { return 42; };
    sources.drives = [] { return QList<OvDiskUsage::Drive>{{"/", 100000, 50000}, {"/data", 300000, 100000}}; };
    sources.clock = [&] { return clock; };
    OvRcConsumptionDetector detector(sources);
    EXPECT_TRUE(detector.isSampling());
    EXPECT_EQ(detector.cpuUsage(), 0);
    EXPECT_EQ(detector.memoryLoad(), 0);
    EXPECT_EQ(detector.diskUsage(), 0);

    QList<OvUsageSample> observed;
    detector.setSampleCallback([&](const OvUsageSample *sample) { observed << *sample; });
    OvUsageSample sample;
    ASSERT_TRUE(detector.sampleNow(&sample));
    EXPECT_EQ(sample.cpuUsage, 0);
    EXPECT_EQ(sample.memoryLoad, 42);
    EXPECT_EQ(detector.diskUsage(), 37);
    EXPECT_TRUE(observed.isEmpty());

    clock += 1000;
    detector.onTimerSlot();
    ASSERT_EQ(observed.size(), 1);
    EXPECT_EQ(observed[0].cpuUsage, 30);
    EXPECT_EQ(detector.cpuUsage(), 30);

    detector.stop();
    EXPECT_FALSE(detector.isSampling());
    EXPECT_FALSE(detector.restart(500)) << "no NVAPI on this system";
    EXPECT_TRUE(detector.isSampling());
}

// The share of memory in use as `free -b` tells it, -1 when it does not.
double memoryInUseByFree()
{
    QProcess free;
    free.start(QStringLiteral("free"), {QStringLiteral("-b")});
    if (!free.waitForFinished(5000))
        return -1;
    const QList<QByteArray> row = free.readAllStandardOutput().split('\n').value(1).simplified().split(' ');
    const double total = row.value(1).toDouble(), available = row.value(6).toDouble();
    return total > 0 ? 100.0 * (total - available) / total : -1;
}

TEST(OvRcConsumptionDetector, OnThisMachineTheFiguresAgreeWithVmstatAndFree)
{
    // vmstat's busy share (100 less idle and wait) over its last five lines
    // is what the sampler's five-sample average covers; the windows lie up
    // to a second apart, so the means over the run are compared.
    if (QStandardPaths::findExecutable(QStringLiteral("vmstat")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("free")).isEmpty())
        GTEST_SKIP() << "vmstat and free (procps) are not installed";
    constexpr int seconds = 13;
    OvRcConsumptionDetector detector;
    QProcess vmstat;
    vmstat.start(QStringLiteral("vmstat"), {QStringLiteral("-n"), QStringLiteral("1"), QString::number(seconds)});
    ASSERT_TRUE(vmstat.waitForStarted(5000));
    QList<int> busy;
    double ours = 0, theirs = 0, worstMemory = 0;
    int compared = 0;
    QElapsedTimer clock;
    clock.start();
    while (vmstat.state() != QProcess::NotRunning || vmstat.canReadLine()) {
        ASSERT_LT(clock.elapsed(), (seconds + 20) * 1000) << "vmstat did not end";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!vmstat.canReadLine()) {
            vmstat.waitForReadyRead(50);
            continue;
        }
        const QList<QByteArray> fields = vmstat.readLine().simplified().split(' ');
        bool number = false;
        const int idle = fields.value(14).toInt(&number);
        if (!number || fields.size() < 16)
            continue;
        busy << 100 - idle - fields.value(15).toInt();
        // The first line is the average since boot; the sampler's average
        // is full after five samples.
        if (busy.size() < 8)
            continue;
        double lastFive = 0;
        for (int i = busy.size() - 5; i < busy.size(); ++i)
            lastFive += busy[i];
        ours += detector.cpuUsage();
        theirs += lastFive / 5;
        ++compared;
        const double memory = memoryInUseByFree();
        ASSERT_GE(memory, 0);
        worstMemory = std::max(worstMemory, std::fabs(detector.memoryLoad() - memory));
    }
    std::printf("sampler %.1f %%, vmstat %.1f %% over %d comparisons; memory at most %.1f points from free\n", ours / std::max(1, compared), theirs / std::max(1, compared), compared, worstMemory);
    ASSERT_GE(compared, 4);
    EXPECT_LE(std::fabs(ours - theirs) / compared, 5.0)
        << "sampler " << ours / compared << " %, vmstat " << theirs / compared << " %";
    EXPECT_LE(worstMemory, 5.0);
    EXPECT_GT(detector.memoryLoad(), 0);
}

} // namespace ConsumptionDetectorTests

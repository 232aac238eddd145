#include "consumption/OvRcConsumptionDetector.h"

#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include <memory>

namespace RcConsumptionDetectorTest {

// Processor counters and a clock the test moves by hand.
struct Script
{
    QVector<OvMachineUsageReader::CpuTimes> times;
    int next = 0;
    qint64 nowMs = 0;
    int reads = 0;
};

OvRcConsumptionDetector::Sources scripted(const std::shared_ptr<Script> &script, int memory = 42,
                                          QList<OvDiskUsageInfo::Disk> disks = {})
{
    OvRcConsumptionDetector::Sources sources;
    sources.cpuTimes = [script](OvMachineUsageReader::CpuTimes &out) {
        ++script->reads;
        if (script->next >= script->times.size())
            return false;
        out = script->times[script->next++];
        return true;
    };
    sources.memoryLoad = [memory] { return memory; };
    sources.disks = [disks] { return disks; };
    sources.clock = [script] { return script->nowMs; };
    return sources;
}

constexpr quint64 MB = 1024 * 1024;

TEST(RcConsumptionDetector, FiguresAreZeroUntilSampledAndCpuNeedsTwoSamples)
{
    auto script = std::make_shared<Script>();
    script->times = {{100, 1000}, {600, 2000}};
    OvRcConsumptionDetector detector(scripted(script));
    EXPECT_EQ(detector.cpuUsage(), 0);
    EXPECT_EQ(detector.memoryUsage(), 0);
    EXPECT_EQ(detector.diskUsage(), 0);
    EXPECT_EQ(detector.spareUsage(), 0);
    detector.sample();
    EXPECT_EQ(detector.cpuUsage(), 0);
    EXPECT_EQ(detector.memoryUsage(), 42);
    script->nowMs = 1000;
    detector.sample();
    EXPECT_EQ(detector.cpuUsage(), 50);
    EXPECT_EQ(detector.spareUsage(), 0);
}

TEST(RcConsumptionDetector, SamplesWithinTheGuardReturnTheSameMean)
{
    auto script = std::make_shared<Script>();
    script->times = {{0, 1000}, {500, 2000}, {1500, 3000}};
    OvCpuLoadSampler sampler(scripted(script).cpuTimes, [script] { return script->nowMs; });
    sampler.sample();
    script->nowMs = 1000;
    EXPECT_EQ(sampler.sample(), 50);
    script->nowMs = 1199;
    const int readsBefore = script->reads;
    EXPECT_EQ(sampler.sample(), 50);
    EXPECT_EQ(script->reads, readsBefore) << "nothing is read within 200 ms";
    script->nowMs = 1200;
    EXPECT_EQ(sampler.sample(), 75) << "the mean of 50 and 100";
}

TEST(RcConsumptionDetector, TheMeanTakesTheLastFiveLoads)
{
    auto script = std::make_shared<Script>();
    script->times = {{0, 0}};
    quint64 busy = 0;
    quint64 total = 0;
    for (int load : {10, 20, 30, 40, 50, 60}) {
        busy += quint64(load);
        total += 100;
        script->times.push_back({busy, total});
    }
    OvCpuLoadSampler sampler(scripted(script).cpuTimes, [script] { return script->nowMs; });
    int last = -1;
    for (int i = 0; i < 7; ++i, script->nowMs += 1000)
        last = sampler.sample();
    EXPECT_EQ(last, 40);
    // Counters that run backwards (a wrapped or reset source) add nothing.
    script->times.push_back({0, 0});
    EXPECT_EQ(sampler.sample(), 40);
}

TEST(RcConsumptionDetector, DiskUseIsUsedOverTotalOfEveryDiskCachedForAMinute)
{
    QList<OvDiskUsageInfo::Disk> disks{{"/", 100000 * MB, 40000 * MB}, {"/data", 300000 * MB, 60000 * MB}};
    qint64 now = 0;
    OvDiskUsageInfo info([&disks] { return disks; }, [&now] { return now; });
    EXPECT_EQ(info.usage(), 25);
    disks = {{"/", 100 * MB, 90 * MB}};
    now = 59999;
    EXPECT_EQ(info.usage(), 25);
    now = 60000;
    EXPECT_EQ(info.usage(), 90);
    disks.clear();
    now = 120000;
    EXPECT_EQ(info.usage(), 0);
}

TEST(RcConsumptionDetector, BlockMountsAreTheLocalDisksEachOnce)
{
    const QByteArray table = "/dev/sda1 / ext4 rw 0 0\n"
                             "proc /proc proc rw 0 0\n"
                             "tmpfs /run tmpfs rw 0 0\n"
                             "/dev/loop3 /snap/core squashfs ro 0 0\n"
                             "/dev/sda1 /mnt/bound ext4 rw 0 0\n"
                             "/dev/nvme0n1p2 /media/my\\040disk ext4 rw 0 0\n"
                             "broken line\n";
    EXPECT_EQ(OvDiskUsageInfo::blockMountPoints(table), (QStringList{"/", "/media/my disk"}));
    for (const OvDiskUsageInfo::Disk &disk : OvDiskUsageInfo::localDisks()) {
        EXPECT_GT(disk.totalBytes, 0u) << qPrintable(disk.mountPoint);
        EXPECT_LE(disk.usedBytes, disk.totalBytes) << qPrintable(disk.mountPoint);
    }
}

TEST(RcConsumptionDetector, CallbackRecordCarriesTheDiskUseAndNoVideoMemory)
{
    auto script = std::make_shared<Script>();
    script->times = {{0, 1000}, {250, 2000}};
    OvRcConsumptionDetector detector(scripted(script, 61, {{"/", 400 * MB, 100 * MB}}));
    QVector<st_ConsumptionData> records;
    detector.setCallback([&records](const st_ConsumptionData *record) { records << *record; });
    detector.sample();
    script->nowMs = 1000;
    detector.sample();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].cpuLoad, 25);
    EXPECT_EQ(records[1].memoryLoad, 61);
    EXPECT_EQ(records[1].diskUsage, 25);
    EXPECT_EQ(records[1].spare, 0);
    EXPECT_EQ(records[1].videoMemoryLoad, -1);
    EXPECT_EQ(records[1].temperature, -1);
    EXPECT_EQ(detector.diskUsage(), 25);
}

TEST(RcConsumptionDetector, SharedDetectorIsMadeOnceAndReadsThisMachine)
{
    OvRcConsumptionDetector *shared = OvRcConsumptionDetector::shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(OvRcConsumptionDetector::shared(), shared);
    EXPECT_EQ(OvRcConsumptionDetector::instance(), shared);
    shared->sample();
    EXPECT_GT(shared->memoryUsage(), 0);
    EXPECT_LE(shared->memoryUsage(), 100);
}

} // namespace RcConsumptionDetectorTest

// The readings the daemon's sampler shares with the main window's status
// figures, from a /proc of the test's own.
#include "machineusage/OvMachineUsage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(OvMachineUsageReader, ProcessorTimesAndMemoryLoadComeFromProc)
{
    QTemporaryDir proc;
    auto write = [&](const char *name, const QByteArray &text) {
        QFile file(QDir(proc.path()).filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    };
    write("stat", "cpu  100 5 50 800 40 3 2 0 0 0\ncpu0 1 2 3 4\n");
    write("meminfo", "MemTotal:       1000 kB\nMemFree:         100 kB\nMemAvailable:    250 kB\n");
    OvMachineUsageReader::CpuTimes times;
    ASSERT_TRUE(OvMachineUsageReader::readCpuTimes(proc.path(), times));
    EXPECT_EQ(times.total, 1000u);
    EXPECT_EQ(times.busy, 160u);
    EXPECT_EQ(OvMachineUsageReader::readMemoryLoad(proc.path()), 75);
    EXPECT_FALSE(OvMachineUsageReader::readCpuTimes(proc.filePath("none"), times));
    EXPECT_EQ(OvMachineUsageReader::readMemoryLoad(proc.filePath("none")), -1);
}

TEST(OvMachineUsageReader, TheMemoryLoadIsTheShareNotAvailableOrUnknown)
{
    const struct
    {
        const char *meminfo;
        int load;
    } cases[] = {
        {"MemTotal: 1000 kB\nMemAvailable: 250 kB\n", 75},
        {"MemTotal: 3000 kB\nMemAvailable: 2000 kB\n", 33},
        {"MemTotal: 2000 kB\nMemAvailable: 1 kB\n", 100},
        {"MemTotal: 1000 kB\nMemFree: 250 kB\n", -1},
        {"MemTotal: 1000 kB\nMemAvailable: 2000 kB\n", -1},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", -1},
        {"", -1},
    };
    for (const auto &one : cases) {
        QTemporaryDir proc;
        QFile file(QDir(proc.path()).filePath(QStringLiteral("meminfo")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(one.meminfo);
        file.close();
        EXPECT_EQ(OvMachineUsageReader::readMemoryLoad(proc.path()), one.load) << one.meminfo;
    }
}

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

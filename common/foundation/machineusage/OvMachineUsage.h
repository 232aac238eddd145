#pragma once
// One reading of the machine's load for the status bar: percentages of
// memory, video memory, CPU and disk, and the temperature in degrees. A
// figure the machine does not offer is -1 and is shown as absent, not as 0.
#include <QString>

struct OvMachineUsage
{
    int memoryLoad = -1;
    int reserved = -1;
    int videoMemoryLoad = -1;
    int cpuLoad = -1;
    int diskUse = -1;
    int temperature = -1;
    // This program's own share of the machine's CPU time, on the same scale
    // as cpuLoad (all cores are 100); -1 when unknown.
    double ownCpuLoad = -1;
};

// Reads the figures from /proc and, where present, the GPU's sysfs files or
// its driver's management library.
// The CPU loads are the busy shares since the previous call (-1 on the
// first): the whole machine's, and this process's own.
class OvMachineUsageReader
{
public:
    // The machine's processor time since boot, in clock ticks: all of it,
    // and what was not idle (idle and I/O wait count as idle).
    struct CpuTimes
    {
        quint64 busy = 0;
        quint64 total = 0;
    };

    explicit OvMachineUsageReader(const QString &procRoot = QStringLiteral("/proc"),
                                  const QString &sysRoot = QStringLiteral("/sys"));
    OvMachineUsage read();

    // The first line of <procRoot>/stat; false when it cannot be read.
    static bool readCpuTimes(const QString &procRoot, CpuTimes &times);
    // The share of physical memory in use (MemTotal less MemAvailable), in
    // whole percent rounded to the nearest; -1 when it cannot be read.
    static int readMemoryLoad(const QString &procRoot);

private:
    int readCpu();
    double readOwnCpu(quint64 machineTotal);
    int readMemory() const;
    int readVideoMemory() const;
    int readTemperature() const;

    QString proc;
    QString sys;
    quint64 lastBusy = 0;
    quint64 lastTotal = 0;
    quint64 lastOwn = 0;
    quint64 lastOwnTotal = 0;
    double ownCpu = -1;
};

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
    explicit OvMachineUsageReader(const QString &procRoot = QStringLiteral("/proc"),
                                  const QString &sysRoot = QStringLiteral("/sys"));
    OvMachineUsage read();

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

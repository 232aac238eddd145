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
};

// Reads the figures from /proc and, where present, the GPU's sysfs files or
// its driver's management library.
// The CPU load is the busy share since the previous call (-1 on the first).
class OvMachineUsageReader
{
public:
    explicit OvMachineUsageReader(const QString &procRoot = QStringLiteral("/proc"),
                                  const QString &sysRoot = QStringLiteral("/sys"));
    OvMachineUsage read();

private:
    int readCpu();
    int readMemory() const;
    int readVideoMemory() const;
    int readTemperature() const;

    QString proc;
    QString sys;
    quint64 lastBusy = 0;
    quint64 lastTotal = 0;
};

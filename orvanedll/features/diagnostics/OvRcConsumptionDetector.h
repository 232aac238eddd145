#pragma once
// The one resource-use detector of the program: once a second it samples
// the processor (a five-sample mean), the memory in use and the local disks'
// use, keeps the figures under a lock for any thread (the performance
// report, the control-panel protocol) and hands them to its callback (the
// status bar). No vendor graphics library is loaded: video memory and
// temperature stay -1.
#include "features/diagnostics/OvCpuLoadSampler.h"
#include "features/diagnostics/OvDiskUsageInfo.h"
#include "features/diagnostics/st_ConsumptionData.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>

class OvRcConsumptionDetector : public QObject
{
    Q_OBJECT
public:
    static constexpr int periodMs = 1000;

    struct Sources
    {
        OvCpuLoadSampler::Reading cpuTimes;
        std::function<int()> memoryLoad;
        OvDiskUsageInfo::Lister disks;
        std::function<qint64()> clock;
    };

    // The process-wide detector once something made it, else null.
    static OvRcConsumptionDetector *instance();
    // Makes the process-wide detector on first use (main thread).
    static OvRcConsumptionDetector *shared();

    explicit OvRcConsumptionDetector(Sources sources = {}, QObject *parent = nullptr);
    ~OvRcConsumptionDetector() override;

    int cpuUsage() const;
    int spareUsage() const { return 0; }
    int diskUsage() const;
    int memoryUsage() const;

    // Called after every sample with the figures, outside the lock.
    void setCallback(std::function<void(const st_ConsumptionData *)> callback);
    // Takes one sample now, as the timer does.
    void sample();

private:
    OvCpuLoadSampler m_cpu;
    OvDiskUsageInfo m_disks;
    std::function<int()> m_memoryLoad;
    QTimer m_timer;
    std::function<void(const st_ConsumptionData *)> m_callback;
    mutable QMutex m_lock;
    st_ConsumptionData m_figures;
};

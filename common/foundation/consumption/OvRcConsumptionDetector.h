#pragma once
// The one resource-use detector of the program: once a second it samples
// the processor (a five-sample mean), the memory in use and the local disks'
// use, keeps the figures under a lock for any thread (the performance
// report, the control-panel protocols) and hands them to its callback (the
// status bar). No vendor graphics library is loaded: video memory and
// temperature stay -1.
#include "consumption/OvCpuLoadSampler.h"
#include "consumption/OvDiskUsageInfo.h"
#include "consumption/st_ConsumptionData.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <array>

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
    // What the control-panel protocols answer: processor, the spare reading
    // (0), graphics load (0: no vendor library is read) and memory.
    std::array<int, 4> readings() const;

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

#pragma once
// The daemon's usage sampler: once a second, on the thread that made it,
// it takes the processor's busy share (a five-sample moving average), the
// share of physical memory in use and the share of the fixed disks' space
// in use, each in whole percent, 0 until the first sample. The figures are
// read under a lock and may be read from any thread.
#include "app/OvCpuUsageMeter.h"
#include "app/OvDiskUsage.h"
#include "app/OvNvGpuReader.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>

struct OvUsageSample
{
    qint32 memoryLoad = 0;
    qint32 cpuUsage = 0;
};

class OvRcConsumptionDetector : public QObject
{
    Q_OBJECT
public:
    static constexpr int periodMs = 1000;

    // Where the readings come from; unset parts read this machine.
    struct Sources
    {
        OvCpuUsageMeter::Reading cpuTimes;
        std::function<int()> memoryLoad;
        OvDiskUsage::Lister drives;
        OvCpuUsageMeter::Clock clock;
    };

    explicit OvRcConsumptionDetector(QObject *parent = nullptr);
    explicit OvRcConsumptionDetector(Sources sources, QObject *parent = nullptr);
    ~OvRcConsumptionDetector() override;

    qint32 cpuUsage() const;
    qint32 memoryLoad() const;
    qint32 diskUsage() const;

    // Called after each timed sample, outside the lock.
    void setSampleCallback(std::function<void(const OvUsageSample *sample)> observer);
    void setInterval(int milliseconds);
    // As setInterval, then the graphics reader starts again; its result.
    bool restart(int milliseconds);
    void stop();
    // One sample as the timer takes it, without the observer.
    bool sampleNow(OvUsageSample *sample);
    bool isSampling() const { return m_timer.isActive(); }

public Q_SLOTS:
    void onTimerSlot();

private:
    OvUsageSample takeSample();

    std::function<int()> m_memoryLoad;
    QTimer m_timer;
    std::function<void(const OvUsageSample *)> m_observer;
    OvCpuUsageMeter m_cpu;
    OvNvGpuReader m_gpu;
    OvDiskUsage m_disk;
    mutable QMutex m_lock;
    qint32 m_cpuUsage = 0;
    qint32 m_memoryLoadFigure = 0;
    qint32 m_diskUsage = 0;
};

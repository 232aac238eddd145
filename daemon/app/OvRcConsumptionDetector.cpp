#include "app/OvRcConsumptionDetector.h"

#include <QMutexLocker>

OvRcConsumptionDetector::OvRcConsumptionDetector(QObject *parent) : OvRcConsumptionDetector(Sources(), parent)
{
}

OvRcConsumptionDetector::OvRcConsumptionDetector(Sources sources, QObject *parent)
    : QObject(parent), m_memoryLoad(std::move(sources.memoryLoad)), m_timer(this),
      m_cpu(std::move(sources.cpuTimes), sources.clock), m_disk(std::move(sources.drives), sources.clock)
{
    if (!m_memoryLoad)
        m_memoryLoad = [] { return OvMachineUsageReader::readMemoryLoad(QStringLiteral("/proc")); };
    connect(&m_timer, &QTimer::timeout, this, &OvRcConsumptionDetector::onTimerSlot);
    m_timer.start(periodMs);
    m_gpu.initialize();
}

OvRcConsumptionDetector::~OvRcConsumptionDetector()
{
    m_timer.stop();
    m_gpu.release();
}

qint32 OvRcConsumptionDetector::cpuUsage() const
{
    QMutexLocker locker(&m_lock);
    return m_cpuUsage;
}

qint32 OvRcConsumptionDetector::memoryLoad() const
{
    QMutexLocker locker(&m_lock);
    return m_memoryLoadFigure;
}

qint32 OvRcConsumptionDetector::diskUsage() const
{
    QMutexLocker locker(&m_lock);
    return m_diskUsage;
}

void OvRcConsumptionDetector::setSampleCallback(std::function<void(const OvUsageSample *)> observer)
{
    m_observer = std::move(observer);
}

void OvRcConsumptionDetector::setInterval(int milliseconds)
{
    m_timer.stop();
    m_timer.start(milliseconds);
}

bool OvRcConsumptionDetector::restart(int milliseconds)
{
    setInterval(milliseconds);
    m_gpu.release();
    return m_gpu.initialize();
}

void OvRcConsumptionDetector::stop()
{
    m_timer.stop();
}

OvUsageSample OvRcConsumptionDetector::takeSample()
{
    const int memory = m_memoryLoad();
    OvUsageSample sample;
    QMutexLocker locker(&m_lock);
    m_cpuUsage = qint32(m_cpu.sample());
    m_memoryLoadFigure = memory;
    m_diskUsage = qint32(m_disk.usageFraction() * 100.0f);
    sample.memoryLoad = m_memoryLoadFigure;
    sample.cpuUsage = m_cpuUsage;
    return sample;
}

bool OvRcConsumptionDetector::sampleNow(OvUsageSample *sample)
{
    const OvUsageSample taken = takeSample();
    if (sample)
        *sample = taken;
    return true;
}

void OvRcConsumptionDetector::onTimerSlot()
{
    const OvUsageSample sample = takeSample();
    if (m_observer)
        m_observer(&sample);
}

#include "consumption/OvRcConsumptionDetector.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {
OvRcConsumptionDetector *made = nullptr;
}

OvRcConsumptionDetector *OvRcConsumptionDetector::instance()
{
    return made;
}

OvRcConsumptionDetector *OvRcConsumptionDetector::shared()
{
    if (!made)
        new OvRcConsumptionDetector({}, QCoreApplication::instance());
    return made;
}

OvRcConsumptionDetector::OvRcConsumptionDetector(Sources sources, QObject *parent)
    : QObject(parent),
      m_cpu(std::move(sources.cpuTimes), sources.clock),
      m_disks(std::move(sources.disks), sources.clock),
      m_memoryLoad(sources.memoryLoad ? std::move(sources.memoryLoad)
                                      : std::function<int()>([] {
                                            return OvMachineUsageReader::readMemoryLoad(QStringLiteral("/proc"));
                                        }))
{
    m_figures.cpuLoad = 0;
    m_figures.memoryLoad = 0;
    m_figures.diskUsage = 0;
    if (!made)
        made = this;
    m_timer.setInterval(periodMs);
    connect(&m_timer, &QTimer::timeout, this, &OvRcConsumptionDetector::sample);
    m_timer.start();
}

OvRcConsumptionDetector::~OvRcConsumptionDetector()
{
    if (made == this)
        made = nullptr;
}

int OvRcConsumptionDetector::cpuUsage() const
{
    QMutexLocker locked(&m_lock);
    return m_figures.cpuLoad;
}

int OvRcConsumptionDetector::diskUsage() const
{
    QMutexLocker locked(&m_lock);
    return m_figures.diskUsage;
}

int OvRcConsumptionDetector::memoryUsage() const
{
    QMutexLocker locked(&m_lock);
    return m_figures.memoryLoad;
}

std::array<int, 4> OvRcConsumptionDetector::readings() const
{
    QMutexLocker locked(&m_lock);
    return {{m_figures.cpuLoad, 0, qMax(0, m_figures.videoMemoryLoad), m_figures.memoryLoad}};
}

void OvRcConsumptionDetector::setCallback(std::function<void(const st_ConsumptionData *)> callback)
{
    m_callback = std::move(callback);
}

void OvRcConsumptionDetector::sample()
{
    st_ConsumptionData figures;
    figures.cpuLoad = m_cpu.sample();
    figures.memoryLoad = qMax(0, m_memoryLoad());
    figures.diskUsage = m_disks.usage();
    {
        QMutexLocker locked(&m_lock);
        m_figures = figures;
    }
    if (m_callback)
        m_callback(&figures);
}

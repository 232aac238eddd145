#include "control/devices/OvRcConsumptionDetector.h"

#include <QMutexLocker>

namespace {

int asPercent(int value)
{
    return qBound(0, value, 100);
}

} // namespace

OvRcConsumptionDetector::OvRcConsumptionDetector(Sampler sampler, QObject *parent, int intervalMs)
    : QObject(parent), m_sampler(std::move(sampler))
{
    sample();
    QTimer::singleShot(1000, this, &OvRcConsumptionDetector::sample);
    connect(&m_timer, &QTimer::timeout, this, &OvRcConsumptionDetector::sample);
    m_timer.start(intervalMs);
}

std::array<int, 4> OvRcConsumptionDetector::readings() const
{
    QMutexLocker locker(&m_lock);
    return m_readings;
}

void OvRcConsumptionDetector::sample()
{
    if (!m_sampler)
        return;
    const std::array<int, 3> read = m_sampler();
    QMutexLocker locker(&m_lock);
    m_readings = {asPercent(read[0]), 0, asPercent(read[1]), asPercent(read[2])};
}

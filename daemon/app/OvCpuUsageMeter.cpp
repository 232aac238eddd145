#include "app/OvCpuUsageMeter.h"

#include <QDeadlineTimer>

OvCpuUsageMeter::OvCpuUsageMeter(Reading reading, Clock clock) : m_reading(std::move(reading)), m_clock(std::move(clock))
{
    if (!m_reading)
        m_reading = [](OvMachineUsageReader::CpuTimes &times) {
            return OvMachineUsageReader::readCpuTimes(QStringLiteral("/proc"), times);
        };
    if (!m_clock)
        m_clock = [] { return quint32(QDeadlineTimer::current().deadline()); };
}

quint32 OvCpuUsageMeter::sample()
{
    if (m_hasSampled && quint32(m_clock() - m_lastTick) <= minIntervalMs)
        return m_average;
    OvMachineUsageReader::CpuTimes now;
    if (m_reading(now)) {
        if (!m_hasPrevious) {
            m_average = 0;
        } else {
            const quint64 total = now.total - m_previous.total;
            const quint64 busy = now.busy - m_previous.busy;
            const quint32 percent = total ? quint32(qMin<quint64>(busy, total) * 100 / total) : 0;
            m_ring[m_position] = percent;
            m_position = (m_position + 1) % window;
            m_held = qMin(m_held + 1, window);
            quint64 sum = 0;
            for (int i = 0; i < m_held; ++i)
                sum += m_ring[i];
            m_average = quint32(sum / quint64(m_held));
        }
        m_previous = now;
        m_hasPrevious = true;
    }
    m_hasSampled = true;
    m_lastTick = m_clock();
    return m_average;
}

#include "consumption/OvCpuLoadSampler.h"

#include <QElapsedTimer>

#include <numeric>

OvCpuLoadSampler::OvCpuLoadSampler(Reading reading, Clock clock)
    : m_reading(reading ? std::move(reading)
                        : Reading([](OvMachineUsageReader::CpuTimes &times) {
                              return OvMachineUsageReader::readCpuTimes(QStringLiteral("/proc"), times);
                          })),
      m_clock(clock ? std::move(clock) : Clock(&OvCpuLoadSampler::steadyMs))
{
}

qint64 OvCpuLoadSampler::steadyMs()
{
    static QElapsedTimer steady = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return steady.elapsed();
}

int OvCpuLoadSampler::mean() const
{
    if (m_loads.empty())
        return 0;
    return std::accumulate(m_loads.begin(), m_loads.end(), 0) / int(m_loads.size());
}

int OvCpuLoadSampler::sample()
{
    const qint64 now = m_clock();
    if (m_started && now - m_lastMs < guardMs)
        return mean();
    OvMachineUsageReader::CpuTimes times;
    if (!m_reading(times))
        return mean();
    if (m_started && times.total > m_last.total && times.busy >= m_last.busy) {
        const quint64 total = times.total - m_last.total;
        const quint64 busy = qMin(times.busy - m_last.busy, total);
        m_loads.push_back(int((busy * 100 + total / 2) / total));
        if (int(m_loads.size()) > window)
            m_loads.pop_front();
    }
    m_started = true;
    m_last = times;
    m_lastMs = now;
    return mean();
}

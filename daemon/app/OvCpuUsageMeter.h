#pragma once
// The processor's busy share as a moving average of the last five samples.
// A sample reads the machine's processor times (at most once per 200 ms: a
// request sooner returns the kept average) and takes the busy share of the
// time since the previous reading; the first reading only starts the count.
#include "machineusage/OvMachineUsage.h"

#include <functional>

class OvCpuUsageMeter
{
public:
    static constexpr int window = 5;
    static constexpr quint32 minIntervalMs = 200;
    using Reading = std::function<bool(OvMachineUsageReader::CpuTimes &times)>;
    // Milliseconds of a monotonic clock, wrapping at 32 bits.
    using Clock = std::function<quint32()>;

    // Unset: /proc/stat and the monotonic clock.
    explicit OvCpuUsageMeter(Reading reading = {}, Clock clock = {});

    quint32 sample();
    quint32 average() const { return m_average; }

private:
    Reading m_reading;
    Clock m_clock;
    OvMachineUsageReader::CpuTimes m_previous;
    bool m_hasPrevious = false;
    bool m_hasSampled = false;
    quint32 m_lastTick = 0;
    int m_held = 0;
    int m_position = 0;
    quint32 m_average = 0;
    quint32 m_ring[window] = {};
};

#pragma once
// The processor's busy share as the mean of its last five samples. The first
// sample only takes the counters (the load reads 0); a sample within 200 ms
// of the last one takes nothing new and returns the same mean.
#include "machineusage/OvMachineUsage.h"

#include <deque>
#include <functional>

class OvCpuLoadSampler
{
public:
    using Reading = std::function<bool(OvMachineUsageReader::CpuTimes &times)>;
    using Clock = std::function<qint64()>;   // milliseconds
    static constexpr int window = 5;
    static constexpr qint64 guardMs = 200;

    // Unset parts read /proc/stat and a steady clock.
    explicit OvCpuLoadSampler(Reading reading = {}, Clock clock = {});

    int sample();
    // Milliseconds of a steady clock, the samplers' default.
    static qint64 steadyMs();
    int mean() const;

private:
    Reading m_reading;
    Clock m_clock;
    bool m_started = false;
    qint64 m_lastMs = 0;
    OvMachineUsageReader::CpuTimes m_last;
    std::deque<int> m_loads;
};

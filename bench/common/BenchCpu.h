#pragma once
// CPU time of the whole process (every thread, user and system), in seconds:
// what work spread over threads costs, beside the wall time it takes.
#include <sys/resource.h>

namespace BenchCpu {

inline double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Minor page faults of the calling thread so far: each a fresh page touched.
inline long threadMinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace BenchCpu

#pragma once
// CPU time the calling thread has used, in seconds: what a measure of work
// counts, which neither waiting nor other programs on the machine inflate.
#include <ctime>

namespace OvThreadCpuTime {

inline double seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace OvThreadCpuTime

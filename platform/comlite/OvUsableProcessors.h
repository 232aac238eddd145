#pragma once
// The processors this process may run on (its affinity, which taskset and
// container limits narrow), at least one: threads beyond them only take
// turns on the same cores, and each holds its own work meanwhile.
#include <algorithm>
#include <thread>

#include <sched.h>

inline int OvUsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

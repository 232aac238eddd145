#pragma once
// CPU time of the whole process (every thread, user and system), in seconds:
// what work spread over threads costs, beside the wall time it takes.
#include <dirent.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// CPU time of the calling thread alone, in seconds.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The id of the first thread of this process with that name (what the
// thread set through pthread_setname_np), or 0 when there is none.
inline int threadIdNamed(const char* name)
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    int found = 0;
    while (dirent* entry = readdir(tasks)) {
        const int tid = std::atoi(entry->d_name);
        if (tid <= 0)
            continue;
        const std::string path = "/proc/self/task/" + std::to_string(tid) + "/comm";
        char comm[64] = {};
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            if (std::fgets(comm, sizeof comm, f))
                comm[std::strcspn(comm, "\n")] = 0;
            std::fclose(f);
        }
        if (std::strcmp(comm, name) == 0) {
            found = tid;
            break;
        }
    }
    closedir(tasks);
    return found;
}

// CPU time of another thread of this process, in seconds, from the kernel's
// per-thread CPU clock (its id is built from the thread id: ~tid << 3, with
// the scheduler-clock and per-thread bits); -1 when the thread is gone.
inline double threadSecondsOf(int tid)
{
    const clockid_t clock = clockid_t((~unsigned(tid) << 3) | 6u);
    timespec now{};
    if (tid <= 0 || clock_gettime(clock, &now) != 0)
        return -1;
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace BenchCpu

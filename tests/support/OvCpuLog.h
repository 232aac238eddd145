#pragma once
// A test or replay program's CPU time (user and system, its own and that of
// the child processes it waited for), appended as "<seconds> <entry>" to the
// file an environment variable names: the test script sums and ranks them
// per CTest entry, so a run's log shows where the suite's CPU goes. Plain
// C++: the fuzz replay programs use it too, without Qt.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace OvTest {

class OvCpuLog
{
public:
    // Takes the file's name out of the environment, so that the programs
    // this one starts (a case run again in a child process) are counted
    // once, within this one's children.
    explicit OvCpuLog(const char *variable)
    {
        if (const char *file = std::getenv(variable))
            m_file = file;
        ::unsetenv(variable);
    }

    void append(const std::string &entry) const
    {
        if (m_file.empty())
            return;
        const double seconds = cpuSeconds(RUSAGE_SELF) + cpuSeconds(RUSAGE_CHILDREN);
        if (std::FILE *file = std::fopen(m_file.c_str(), "a")) {
            std::fprintf(file, "%.3f %s\n", seconds, entry.c_str());
            std::fclose(file);
        }
    }

    // CPU seconds of this process (RUSAGE_SELF) or of its waited-for
    // children (RUSAGE_CHILDREN).
    static double cpuSeconds(int who)
    {
        rusage usage{};
        if (getrusage(who, &usage) != 0)
            return 0;
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

private:
    std::string m_file;
};

} // namespace OvTest

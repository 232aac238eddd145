#pragma once
// The peak resident memory of an anchor program the bench runs as a child.
// The kernel's ru_maxrss of a forked child is no use here: at exec it takes
// in the high-water mark of the address space the child copied from the
// bench, so a small program run from a large bench reports the bench's
// memory. The child's own VmHWM (/proc/PID/status) starts afresh at exec;
// it is read while the child runs, from the moment its exec is known to
// have happened (a close-on-exec pipe closes).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace ChildPeak {

// The process's peak resident MB so far, or -1 when it is gone.
inline double residentPeakMb(pid_t process)
{
    const std::string path = "/proc/" + std::to_string(process) + "/status";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    double kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1)
            break;
    std::fclose(f);
    return kb >= 0 ? kb / 1024.0 : -1;
}

// Starts args[0] (searched on PATH) with args and returns once it runs the
// program (exec done), or -1 when it could not start. Quiet: its output
// and errors go to /dev/null.
inline pid_t start(const std::vector<std::string>& args, bool quiet = false)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int execDone[2];
    if (pipe2(execDone, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(execDone[0]);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[0], argv.data());
        const char failed = 1;
        (void)!write(execDone[1], &failed, 1);
        _exit(127);
    }
    close(execDone[1]);
    char failed = 0;
    // End of file: the exec closed the pipe; a byte: the exec failed.
    while (child > 0 && read(execDone[0], &failed, 1) < 0) {
    }
    close(execDone[0]);
    if (child > 0 && failed) {
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

struct Run {
    bool ok = false;         // started and exited with status 0
    double wallSeconds = 0;  // from the start to the end
    double cpuSeconds = 0;   // user and system time of the child
    double peakMb = 0;       // its own peak resident memory (0: ended before the first look)
};

// Runs the program and waits for it, reading its peak resident memory
// every 2 ms while it runs.
inline Run run(const std::vector<std::string>& args, bool quiet = false)
{
    Run result;
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = start(args, quiet);
    if (child < 0)
        return result;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        const double peak = residentPeakMb(child);
        if (peak > result.peakMb)
            result.peakMb = peak;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return result;
}

} // namespace ChildPeak

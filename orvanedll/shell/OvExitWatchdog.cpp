#include "shell/OvExitWatchdog.h"

#include "shell/OvLogCategories.h"

#include <cstdio>
#include <cstdlib>

OvExitWatchdog &OvExitWatchdog::instance()
{
    static OvExitWatchdog watchdog;
    return watchdog;
}

OvExitWatchdog::~OvExitWatchdog()
{
    disarm();
}

void OvExitWatchdog::arm(int timeoutMs)
{
    disarm();
    std::lock_guard<std::mutex> guard(mutex);
    armed = true;
    ++generation;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    thread = std::thread(&OvExitWatchdog::watch, this, deadline, generation);
}

void OvExitWatchdog::disarm()
{
    std::thread old;
    {
        std::lock_guard<std::mutex> guard(mutex);
        armed = false;
        ++generation;
        old.swap(thread);
    }
    changed.notify_all();
    if (old.joinable())
        old.join();
}

bool OvExitWatchdog::isArmed() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return armed;
}

void OvExitWatchdog::watch(std::chrono::steady_clock::time_point deadline, unsigned myGeneration)
{
    std::unique_lock<std::mutex> guard(mutex);
    if (changed.wait_until(guard, deadline, [&] { return generation != myGeneration; }))
        return;
    qCCritical(orvaneCategory, "Shut-down did not finish in time; the exit watchdog ends the process (exit code %d)",
               hungExitCode);
    std::fflush(stderr);
    std::_Exit(hungExitCode);
}

#pragma once
// Ends the process when shut-down hangs. The main window arms it when it
// closes; the application object disarms it as the last step of a normal
// shut-down. When the time runs out first, it logs the hang and ends the
// process at once with a non-zero exit code. It never touches the window or
// any other object of the program. Thread-safe.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class OvExitWatchdog
{
public:
    static constexpr int defaultTimeoutMs = 5000;
    static constexpr int hungExitCode = 3;

    static OvExitWatchdog &instance();
    ~OvExitWatchdog();

    // Starts (or restarts) the count-down.
    void arm(int timeoutMs = defaultTimeoutMs);
    void disarm();
    bool isArmed() const;

private:
    OvExitWatchdog() = default;
    void watch(std::chrono::steady_clock::time_point deadline, unsigned generation);

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    bool armed = false;
    unsigned generation = 0;
};

#pragma once
// Ends the process when shut-down hangs. The main window arms it as the first
// step of quitting; the application object disarms it as the last step of a
// normal shut-down. When the time runs out first, it logs the hang and, on a
// developer's machine ("DevelopTool" on when it was armed), shows
// "Process blocked!" titled "Orvane Assert" and waits until that is
// dismissed; then it ends the process at once with a failure exit code, so
// that whatever started the program (a service manager, a show script) sees
// that the shut-down did not finish cleanly. It never touches the window or
// any other object of the program. Thread-safe.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class OvExitWatchdog
{
public:
    static constexpr int defaultTimeoutMs = 5000;
    static constexpr int exitCode = 3;
    // Shows the blocked-process notice and returns once it is dismissed.
    using Notice = std::function<void(const char *title, const char *text)>;

    static OvExitWatchdog &instance();
    ~OvExitWatchdog();

    // Starts the count-down; while it runs, later calls keep the first
    // deadline, so a second close cannot put the end off.
    void arm(int timeoutMs = defaultTimeoutMs);
    void disarm();
    bool isArmed() const;

    // Replaces the notice (null: the system's); runs on the watchdog thread.
    void setNotice(Notice notice);
    // The system's notice: a desktop message box program when one is
    // installed; the log line alone otherwise.
    static void showSystemNotice(const char *title, const char *text);

private:
    OvExitWatchdog() = default;
    void watch(std::chrono::steady_clock::time_point deadline, unsigned generation, bool developTool);

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    Notice notice;
    bool armed = false;
    unsigned generation = 0;
};

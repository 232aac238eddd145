#include "engine/OvLoopTiming.h"

#include "engine/OvProcessClock.h"

#include <SDL.h>

#include <sys/prctl.h>

#include <chrono>

void OvSystemLoopTiming::PrepareThread()
{
    prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
}

int64_t OvSystemLoopTiming::ProcessClock(int64_t* jump)
{
    return ReadProcessClock(jump);
}

uint32_t OvSystemLoopTiming::WallClock()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t OvSystemLoopTiming::PacingClock()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void OvSystemLoopTiming::Sleep(int32_t ms)
{
    if (ms <= 0)
        return;
    SleepUntil(PacingClock() + int64_t(ms) * 1000000);
}

void OvSystemLoopTiming::SleepUntil(int64_t deadline)
{
    // steady_clock counts from the same origin as PacingClock; the wait is on
    // the monotonic clock, so a change of the system time cannot stretch it.
    const std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(deadline)};
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, until, [this] { return m_woken; });
}

void OvSystemLoopTiming::Nudge()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nudged = true;
    }
    m_wake.notify_all();
}

bool OvSystemLoopTiming::SleepUntilOrNudged(int64_t deadline)
{
    const std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(deadline)};
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, until, [this] { return m_woken || m_nudged; });
    const bool nudged = m_nudged && !m_woken;
    m_nudged = false;
    return nudged;
}

void OvSystemLoopTiming::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_all();
}

void OvSystemLoopTiming::Rearm()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_woken = false;
}

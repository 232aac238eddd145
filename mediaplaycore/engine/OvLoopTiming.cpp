#include "engine/OvLoopTiming.h"

#include "engine/OvProcessClock.h"

#include <chrono>

int64_t OvSystemLoopTiming::ProcessClock(int64_t* jump)
{
    return ReadProcessClock(jump);
}

uint32_t OvSystemLoopTiming::WallClock()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void OvSystemLoopTiming::Sleep(int32_t ms)
{
    if (ms <= 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, deadline, [this] { return m_woken; });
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

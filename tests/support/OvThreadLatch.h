#pragma once
// A counting latch for threaded tests, built on the standard mutex and
// condition variable so that ThreadSanitizer sees the synchronisation (Qt's
// QSemaphore and QMutex live in uninstrumented code). Every wait is bounded.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace OvTest {

class ThreadLatch
{
public:
    void release(int n = 1)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_count += n;
        m_changed.notify_all();
    }
    // Takes one count; false when none came within the time-out.
    bool tryAcquire(int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_count > 0; }))
            return false;
        --m_count;
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

} // namespace OvTest

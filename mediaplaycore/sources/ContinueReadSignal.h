#pragma once
// Wakes the reader early: the decoders signal it when their input runs dry and
// a seek signals it, so the reader need not wait out its 10 ms pause.
#include <chrono>
#include <condition_variable>
#include <mutex>

class ContinueReadSignal {
public:
    void signal()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_signalled = true;
        }
        m_condition.notify_all();
    }
    // Returns when signalled or after timeoutMs; clears the signal.
    void waitFor(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_signalled; });
        m_signalled = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_signalled = false;
};

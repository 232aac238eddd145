#pragma once
// A one-shot signal a waiting caller shares with the thread that completes
// its request. Both sides hold it by shared pointer, so a signal set after
// the caller gave up waiting touches nothing freed.
#include <chrono>
#include <condition_variable>
#include <mutex>

class OvCompletionSignal {
public:
    // succeeded: whether the request did what was asked.
    void Set(bool succeeded = true)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
        m_succeeded = succeeded;
        m_signal.notify_all();
    }
    // True when set within timeoutMs.
    bool WaitFor(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_signal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; });
    }
    bool Succeeded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_set && m_succeeded;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_set = false;
    bool m_succeeded = false;
};

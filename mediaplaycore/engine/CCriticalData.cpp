#include "engine/CCriticalData.h"

#include "engine/PlayerCoreLog.h"

#include <chrono>
#include <thread>

bool CCriticalData::TryBeginRead()
{
    if (m_changed.load() == 0 || m_writing.load() != 0)
        return false;
    m_reading.store(1);
    // A writer that started at the same moment wins: step back.
    if (m_writing.load() != 0) {
        m_reading.store(0);
        return false;
    }
    return true;
}

void CCriticalData::EndRead()
{
    m_changed.store(0);
    m_reading.store(0);
}

bool CCriticalData::BeginWrite()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteWaitLimitMs);
    // The wait for the lock is measured on the system clock: that form ends in
    // pthread_mutex_timedlock, which ThreadSanitizer follows (the steady-clock
    // form uses a call it does not see, and then reports every unlock).
    if (!m_writers.try_lock_until(std::chrono::system_clock::now() + std::chrono::milliseconds(kWriteWaitLimitMs))) {
        qCWarning(lcPlayerCore, "BeginWrite gave up: another writer held the object for %d ms",
                  kWriteWaitLimitMs);
        return false;
    }
    m_writing.store(1);
    while (m_reading.load() != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            m_writing.store(0);
            m_writers.unlock();
            qCWarning(lcPlayerCore, "BeginWrite gave up: the render thread kept reading for %d ms",
                      kWriteWaitLimitMs);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void CCriticalData::EndWrite()
{
    m_changed.store(1);
    m_writing.store(0);
    m_writers.unlock();
}

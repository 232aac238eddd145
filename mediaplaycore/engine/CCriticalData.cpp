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
    // Nearly every write finds the object free: the clocks are read only
    // when it has to wait, since a host writes thousands of items at a time.
    if (!m_writers.try_lock() && !lockWritersWithin(kWriteWaitLimitMs))
        return false;
    m_writing.store(1);
    if (m_reading.load() == 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteWaitLimitMs);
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

bool CCriticalData::lockWritersWithin(int ms)
{
    // The wait for the lock is measured on the system clock: that form ends in
    // pthread_mutex_timedlock, which ThreadSanitizer follows (the steady-clock
    // form uses a call it does not see, and then reports every unlock).
    if (m_writers.try_lock_until(std::chrono::system_clock::now() + std::chrono::milliseconds(ms)))
        return true;
    qCWarning(lcPlayerCore, "BeginWrite gave up: another writer held the object for %d ms", ms);
    return false;
}

void CCriticalData::EndWrite()
{
    m_changed.store(1);
    m_writing.store(0);
    m_writers.unlock();
}

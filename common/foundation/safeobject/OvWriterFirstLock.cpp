#include "safeobject/OvWriterFirstLock.h"

// Every step on the state word and the sleeper count is sequentially
// consistent: a thread that lets go changes the state and then reads the
// sleeper count, a sleeper counts itself and then reads the state, so one of
// them sees the other's step and no wake-up is lost.

bool OvWriterFirstLock::tryShared()
{
    std::uint64_t state = m_state.load();
    while ((state & (writing | waitingWritersMask)) == 0) {
        if (m_state.compare_exchange_weak(state, state + oneReader))
            return true;
    }
    return false;
}

bool OvWriterFirstLock::tryTakeAsWaitingWriter()
{
    std::uint64_t state = m_state.load();
    while ((state & (writing | readersMask)) == 0) {
        if (m_state.compare_exchange_weak(state, state - oneWaitingWriter + writing))
            return true;
    }
    return false;
}

template <class Try>
void OvWriterFirstLock::waitUntil(Try &&tryTake)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_sleepers;
    while (!tryTake())
        m_changed.wait(lock);
    --m_sleepers;
}

void OvWriterFirstLock::wakeSleepers()
{
    // A sleeper checks the state with the mutex held until it waits: taking
    // the mutex here lets it reach the wait before it is woken.
    { std::lock_guard<std::mutex> lock(m_mutex); }
    m_changed.notify_all();
}

void OvWriterFirstLock::lock_shared()
{
    if (!tryShared())
        waitUntil([this] { return tryShared(); });
}

void OvWriterFirstLock::unlock_shared()
{
    const std::uint64_t before = m_state.fetch_sub(oneReader);
    // Only writers wait for readers, and only for the last of them.
    if ((before & readersMask) == oneReader && m_sleepers.load() > 0)
        wakeSleepers();
}

void OvWriterFirstLock::lock()
{
    std::uint64_t idle = 0;
    if (m_state.compare_exchange_strong(idle, writing))
        return;
    // Counted as waiting from here on, so new readers wait behind it.
    m_state.fetch_add(oneWaitingWriter);
    waitUntil([this] { return tryTakeAsWaitingWriter(); });
}

void OvWriterFirstLock::unlock()
{
    m_state.fetch_sub(writing);
    if (m_sleepers.load() > 0)
        wakeSleepers();
}

#include "media/OvCoreCallGate.h"

OvCoreCallGate::~OvCoreCallGate()
{
    delete m_calls.load(std::memory_order_acquire);
}

OvCoreCallGate::Calls *OvCoreCallGate::made()
{
    Calls *calls = m_calls.load(std::memory_order_acquire);
    if (calls)
        return calls;
    // Two threads entering a new gate at once: one table is kept.
    auto *fresh = new Calls;
    if (m_calls.compare_exchange_strong(calls, fresh, std::memory_order_acq_rel))
        return fresh;
    delete fresh;
    return calls;
}

void OvCoreCallGate::enter(const void *core)
{
    Calls *calls = made();
    std::lock_guard<std::mutex> lock(calls->mutex);
    calls->running.emplace(core, std::this_thread::get_id());
}

void OvCoreCallGate::leave(const void *core)
{
    // A call that left entered first, so the table is there.
    Calls *calls = m_calls.load(std::memory_order_acquire);
    if (!calls)
        return;
    {
        std::lock_guard<std::mutex> lock(calls->mutex);
        const auto range = calls->running.equal_range(core);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == std::this_thread::get_id()) {
                calls->running.erase(it);
                break;
            }
        }
    }
    calls->left.notify_all();
}

void OvCoreCallGate::waitIdle(const void *core)
{
    // No table yet: no call has entered, none runs.
    Calls *calls = m_calls.load(std::memory_order_acquire);
    if (!calls)
        return;
    std::unique_lock<std::mutex> lock(calls->mutex);
    calls->left.wait(lock, [&] { return !calls->elsewhere(core); });
}

bool OvCoreCallGate::Calls::elsewhere(const void *core) const
{
    const auto range = running.equal_range(core);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second != std::this_thread::get_id())
            return true;
    return false;
}

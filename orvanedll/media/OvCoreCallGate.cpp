#include "media/OvCoreCallGate.h"

void OvCoreCallGate::enter(const void *core)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.emplace(core, std::this_thread::get_id());
}

void OvCoreCallGate::leave(const void *core)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto range = m_calls.equal_range(core);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == std::this_thread::get_id()) {
                m_calls.erase(it);
                break;
            }
        }
    }
    m_left.notify_all();
}

void OvCoreCallGate::waitIdle(const void *core)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_left.wait(lock, [&] { return !callsElsewhere(core); });
}

bool OvCoreCallGate::callsElsewhere(const void *core) const
{
    const auto range = m_calls.equal_range(core);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second != std::this_thread::get_id())
            return true;
    return false;
}

#include "engine/OvAskedPlayState.h"

namespace {
std::atomic<int64_t> asks{0};
} // namespace

void OvAskedPlayState::askState(int32_t state)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_state = state;
    m_order = ++asks;
}

void OvAskedPlayState::askSeek(int64_t position, int64_t serial)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_position = position;
    m_seekSerial = serial;
}

void OvAskedPlayState::seekTakenUp(int64_t serial)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A newer seek asked meanwhile keeps its position.
    if (serial >= m_seekSerial)
        m_position = -1;
}

void OvAskedPlayState::forgetSeek()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_position = -1;
}

HRESULT OvAskedPlayState::read(int32_t* state, int64_t* position, int64_t* order) const
{
    if (!state || !position || !order)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_lock);
    *state = m_state;
    *position = m_position;
    *order = m_order;
    return S_OK;
}

int64_t OvAskedPlayState::order() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_order;
}

int64_t OvAskedPlayState::nextOrder()
{
    return ++asks;
}

void OvAskedPlayState::programCarried(int64_t order)
{
    if (order > m_programCarried.load())
        m_programCarried.store(order);
}

bool OvAskedPlayState::overtaken(int64_t order) const
{
    return order < m_programCarried.load();
}

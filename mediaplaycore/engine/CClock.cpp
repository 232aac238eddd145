#include "engine/CClock.h"

#include "engine/OvEngineClock.h"

int64_t CClock::resolve(int64_t t)
{
    return t <= 0 ? GetEngineClock() : t;
}

void CClock::Start(int64_t t)
{
    if (m_running)
        return;
    t = resolve(t);
    if (m_basePosition == -1)
        m_basePosition = m_startPosition;
    m_anchorTime = t;
    SetAnchor(m_basePosition, t);
    m_pauseTime = 0;
    m_running = true;
}

void CClock::Stop(int64_t t)
{
    t = resolve(t);
    m_pauseTime = t;
    m_anchorTime = t;
    m_basePosition = m_startPosition;
    SetAnchor(m_startPosition, t);
    m_running = false;
}

void CClock::Pause(int64_t t)
{
    if (!m_running)
        return;
    t = resolve(t);
    if (m_basePosition == -1)
        m_basePosition = m_startPosition;
    m_pauseTime = t;
    // The position reached at t: base + rate x (t - anchor time).
    m_rateCorrection = static_cast<int64_t>((m_rate - 1.0f) * static_cast<float>(t - m_anchorTime));
    m_basePosition += m_rateCorrection + (t - m_anchorTime);
    m_anchorTime = t;
    SetAnchor(m_basePosition, t);
    m_running = false;
}

void CClock::SetStartPosition(int64_t p)
{
    m_startPosition = p;
    m_basePosition = -1;
}

void CClock::SetLimit(int64_t limit)
{
    m_limit = limit;
}

void CClock::SetAnchor(int64_t p, int64_t t)
{
    m_anchorPosition = p;
    m_offset = p - t;
}

void CClock::SetPosition(int64_t p)
{
    SetAnchor(p, GetEngineClock());
}

void CClock::Shift(int64_t d)
{
    // The engine clock jumped by d: the clock reads on as if anchored d
    // later, so a running clock neither skips nor repeats and a paused one
    // keeps its value; a later pause or speed change counts from there.
    if (m_anchorTime != -1)
        m_anchorTime += d;
    if (m_pauseTime != 0)
        m_pauseTime += d;
    m_offset -= d;
}

void CClock::Seek(int64_t p, int64_t t)
{
    t = resolve(t);
    m_basePosition = p;
    m_anchorTime = t;
    SetAnchor(p, t);
}

int64_t CClock::GetTime(bool frozen)
{
    int64_t v;
    if (frozen || !m_running) {
        v = m_anchorPosition;
    } else {
        const int64_t now = GetEngineClock();
        m_rateCorrection = static_cast<int64_t>((m_rate - 1.0f) * static_cast<float>(now - m_anchorTime));
        v = now + m_rateCorrection + m_offset;
    }
    if (m_limit > 0 && v > m_limit)
        v = m_limit;
    return v <= 0 ? 0 : v;
}

int64_t CClock::TimeOfPosition(int64_t p) const
{
    return m_anchorTime - m_rateCorrection - m_basePosition + p;
}

void CClock::SetRate(float rate, int64_t)
{
    const bool wasRunning = m_running;
    Pause(0);
    m_rate = rate;
    if (wasRunning)
        Start(0);
}

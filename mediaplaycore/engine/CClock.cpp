#include "engine/CClock.h"

#include "engine/OvEngineClock.h"

int64_t CClock::resolve(int64_t t)
{
    return t <= 0 ? GetEngineClock() : t;
}

void CClock::anchor(State& s, int64_t p, int64_t t)
{
    s.anchorPosition = p;
    s.offset = p - t;
}

void CClock::start(State& s, int64_t t)
{
    if (s.running)
        return;
    if (s.basePosition == -1)
        s.basePosition = s.startPosition;
    s.anchorTime = t;
    anchor(s, s.basePosition, t);
    s.pauseTime = 0;
    s.running = true;
}

void CClock::pause(State& s, int64_t t)
{
    if (!s.running)
        return;
    if (s.basePosition == -1)
        s.basePosition = s.startPosition;
    s.pauseTime = t;
    // The position reached at t: base + rate x (t - anchor time).
    const auto correction = static_cast<int64_t>((s.rate - 1.0f) * static_cast<float>(t - s.anchorTime));
    m_rateCorrection.store(correction, std::memory_order_relaxed);
    s.basePosition += correction + (t - s.anchorTime);
    s.anchorTime = t;
    anchor(s, s.basePosition, t);
    s.running = false;
}

void CClock::Start(int64_t t)
{
    t = resolve(t);
    m_state.update([t](State& s) { start(s, t); });
}

void CClock::Stop(int64_t t)
{
    t = resolve(t);
    m_state.update([t](State& s) {
        s.pauseTime = t;
        s.anchorTime = t;
        s.basePosition = s.startPosition;
        anchor(s, s.startPosition, t);
        s.running = false;
    });
}

void CClock::Pause(int64_t t)
{
    t = resolve(t);
    m_state.update([this, t](State& s) { pause(s, t); });
}

void CClock::SetStartPosition(int64_t p)
{
    m_state.update([p](State& s) {
        s.startPosition = p;
        s.basePosition = -1;
    });
}

void CClock::SetLimit(int64_t limit)
{
    m_state.update([limit](State& s) { s.limit = limit; });
}

void CClock::SetAnchor(int64_t p, int64_t t)
{
    m_state.update([p, t](State& s) { anchor(s, p, t); });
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
    m_state.update([d](State& s) {
        if (s.anchorTime != -1)
            s.anchorTime += d;
        if (s.pauseTime != 0)
            s.pauseTime += d;
        s.offset -= d;
    });
}

void CClock::Seek(int64_t p, int64_t t)
{
    t = resolve(t);
    m_state.update([p, t](State& s) {
        s.basePosition = p;
        s.anchorTime = t;
        anchor(s, p, t);
    });
}

int64_t CClock::GetTime(bool frozen)
{
    const State s = m_state.read();
    int64_t v;
    if (frozen || !s.running) {
        v = s.anchorPosition;
    } else {
        const int64_t now = GetEngineClock();
        const auto correction = static_cast<int64_t>((s.rate - 1.0f) * static_cast<float>(now - s.anchorTime));
        m_rateCorrection.store(correction, std::memory_order_relaxed);
        v = now + correction + s.offset;
    }
    if (s.limit > 0 && v > s.limit)
        v = s.limit;
    return v <= 0 ? 0 : v;
}

int64_t CClock::TimeOfPosition(int64_t p) const
{
    const State s = m_state.read();
    return s.anchorTime - m_rateCorrection.load(std::memory_order_relaxed) - s.basePosition + p;
}

void CClock::SetRate(float rate, int64_t)
{
    // Paused and started again in one step, each at the engine time it is
    // made at, so that no reader sees the clock stopped in between.
    m_state.update([this, rate](State& s) {
        const bool wasRunning = s.running;
        pause(s, resolve(0));
        s.rate = rate;
        if (wasRunning)
            start(s, resolve(0));
    });
}

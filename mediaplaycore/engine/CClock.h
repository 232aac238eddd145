#pragma once
// A media clock: a position that runs at a rate from an anchor on the engine
// clock. Execution times t <= 0 mean the engine clock now. No lock: its owner
// calls it on the render thread.
#include <cstdint>

class CClock {
public:
    CClock() = default;
    virtual ~CClock() = default;

    virtual void Start(int64_t t);
    virtual void Stop(int64_t t);
    virtual void Pause(int64_t t);
    virtual void SetStartPosition(int64_t p);
    virtual void SetLimit(int64_t limit);
    virtual void SetAnchor(int64_t p, int64_t t);
    virtual void SetPosition(int64_t p);
    virtual void Shift(int64_t d);
    virtual void Seek(int64_t p, int64_t t);
    virtual int64_t GetTime(bool frozen = false);
    virtual int64_t TimeOfPosition(int64_t p) const;
    virtual void SetRate(float rate, int64_t ignored = 0);

    bool IsRunning() const { return m_running; }

private:
    static int64_t resolve(int64_t t);

    bool m_running = false;
    int64_t m_limit = 0;
    int64_t m_anchorPosition = 0;
    int64_t m_startPosition = 0;
    int64_t m_offset = 0;
    int64_t m_pauseTime = 0;
    int64_t m_basePosition = -1;
    int64_t m_anchorTime = -1;
    float m_rate = 1.0f;
    int64_t m_rateCorrection = 0;
};

#pragma once
// A media clock: a position that runs at a rate from an anchor on the engine
// clock. Execution times t <= 0 mean the engine clock now. Its owner changes
// it on the render thread, the file thread stops it when the file closes and
// the audio thread reads it: the state is behind a sequence lock, so a
// reader never takes a lock and never sees half of a change.
#include "clock/OvSeqLocked.h"

#include <atomic>
#include <cstdint>

class CClock {
public:
    CClock() = default;
    virtual ~CClock() = default;
    CClock(const CClock&) = delete;
    CClock& operator=(const CClock&) = delete;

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

    bool IsRunning() const { return m_state.read().running; }

private:
    struct State {
        bool running = false;
        int64_t limit = 0;
        int64_t anchorPosition = 0;
        int64_t startPosition = 0;
        int64_t offset = 0;
        int64_t pauseTime = 0;
        int64_t basePosition = -1;
        int64_t anchorTime = -1;
        float rate = 1.0f;
    };

    static int64_t resolve(int64_t t);
    static void anchor(State& s, int64_t p, int64_t t);
    static void start(State& s, int64_t t);
    void pause(State& s, int64_t t);

    // Read whole without a lock; each change is one step.
    OvSeqLocked<State> m_state;
    // The speed's share of the position at the last pause or running read;
    // TimeOfPosition counts back with it. Outside the sequence: a read
    // stores it.
    std::atomic<int64_t> m_rateCorrection{0};
};

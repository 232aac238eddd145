#pragma once
// What the render loop reads and waits on: the process clock, a wall clock of
// milliseconds, the monotonic clock that paces frames and its sleeps. The real
// loop uses OvSystemLoopTiming; tests inject a clock of their own so that
// pacing can be checked frame by frame.
#include <condition_variable>
#include <cstdint>
#include <mutex>

class OvLoopTiming {
public:
    virtual ~OvLoopTiming() = default;
    // Milliseconds of the process clock; jump (may be null) collects a pending clock jump.
    virtual int64_t ProcessClock(int64_t* jump) = 0;
    // Milliseconds of a monotonic wall clock, wrapping at 32 bits.
    virtual uint32_t WallClock() = 0;
    // Nanoseconds of the monotonic clock that frame deadlines are set on.
    virtual int64_t PacingClock() = 0;
    // Waits about ms milliseconds; returns early once Wake was called.
    virtual void Sleep(int32_t ms) = 0;
    // Waits until the pacing clock reaches deadline; returns early once Wake
    // was called.
    virtual void SleepUntil(int64_t deadline) = 0;
    // Ends the current and every later sleep at once (the loop is stopping).
    virtual void Wake() {}
    // Sleeps wait again (a new loop starts after a failed start).
    virtual void Rearm() {}
    // Ends the current sleep of SleepUntilOrNudged early, or the next one
    // when none runs: a caller blocks on a call the loop may run meanwhile.
    virtual void Nudge() {}
    // As SleepUntil, but true when a Nudge ended it before the deadline.
    virtual bool SleepUntilOrNudged(int64_t deadline)
    {
        SleepUntil(deadline);
        return false;
    }
};

// Timed waits on a condition variable with a deadline: the thread costs
// nothing while it waits and a stop request ends the wait at once.
class OvSystemLoopTiming final : public OvLoopTiming {
public:
    // Makes the calling thread wake on time: a timer slack of one microsecond
    // and the highest priority the system grants.
    static void PrepareThread();

    int64_t ProcessClock(int64_t* jump) override;
    uint32_t WallClock() override;
    int64_t PacingClock() override;
    void Sleep(int32_t ms) override;
    void SleepUntil(int64_t deadline) override;
    void Wake() override;
    void Rearm() override;
    void Nudge() override;
    bool SleepUntilOrNudged(int64_t deadline) override;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    bool m_nudged = false;
};

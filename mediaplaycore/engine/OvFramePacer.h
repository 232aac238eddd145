#pragma once
// Frame deadlines of the render loop on the pacing clock (nanoseconds). Frame
// n of a run is due at anchor + n x period, each deadline computed from the
// anchor in exact integer arithmetic, so that neither sleep overshoot nor the
// rounding of a period adds up over a long show. A run starts at the end of
// its first frame and starts anew after a late frame or a change of rate.
#include <cstdint>

class OvFramePacer {
public:
    // The period for a rate in frames per second. The broadcast rates
    // (23.976, 29.97, 59.94 ...) are k x 1000 / 1001 exactly, as the frame
    // grid of 59.94 takes them; other rates count to a thousandth of a frame.
    // Rates below one frame per second pace at fallbackPeriodNs. A new
    // period starts its run where the last frame was due.
    void SetRate(float fps, int64_t fallbackPeriodNs);
    // Frame 0 of a new run ended at t.
    void Anchor(int64_t t);
    // No run: the next frame is not paced and anchors one.
    void Reset() { m_anchored = false; }
    bool IsAnchored() const { return m_anchored; }

    // When the current frame is due (valid while anchored).
    int64_t Deadline() const { return DeadlineOf(m_frame); }
    int64_t DeadlineOf(int64_t frame) const;
    // The current frame is done: the next one is due one period on.
    void Advance() { ++m_frame; }
    // Whole nanoseconds of one period (rounded down).
    int64_t PeriodNs() const { return m_periodNumerator / m_periodDenominator; }
    int64_t AnchorTime() const { return m_anchor; }

private:
    // One period is m_periodNumerator / m_periodDenominator nanoseconds.
    int64_t m_periodNumerator = 1000000000000LL;  // 60 frames per second
    int64_t m_periodDenominator = 60000;
    bool m_anchored = false;
    int64_t m_anchor = 0;
    int64_t m_frame = 0;
};

#pragma once
// Timing statistics of the render loop: the measured present rates (over at
// least 1 s and 10 s of wall clock), the per-second maxima of the frame
// timings, and the period and clock-step histories that the sync test graph
// draws. Written by the render thread; the published values are atomics.
#include <atomic>
#include <cstdint>
#include <deque>

class OvRenderStatistics {
public:
    struct FrameTimes {
        int32_t totalPeriod = 0;
        int32_t presentDuration = 0;
        int32_t startTime = 0;   // programs and files advanced
        int32_t renderTime = 0;  // composition
        int32_t sleepBeforePresent = 0;
        uint32_t drawCount = 0;
    };
    struct Published {
        int32_t totalTime = 0;       // RTotalTime/s
        int32_t presentTime = 0;     // RPresentTime/s
        int32_t startTime = 0;       // RStartTime/s
        int32_t renderTime = 0;      // RRenderTime/s
        int32_t sleepBeforePresent = 0;  // RSleepBeforPT/s
        uint32_t drawCount = 0;      // DrawTextureNum/s
    };
    static constexpr size_t kHistoryLength = 320;

    // Counts one present; true when the 1 s rate was recomputed this time
    // (the caller then lets the media update their own rates).
    bool CountPresent(uint32_t wallClockMs);
    // Keeps the largest frame of the current second; publishes after 1000 ms.
    void NoteFrame(const FrameTimes& frame, uint32_t wallClockMs);
    void AppendHistory(int32_t period, int32_t clockStep);
    void SetHistoryOn(bool on) { m_historyOn = on; }
    bool HistoryOn() const { return m_historyOn; }

    float GlobalFps() const { return m_globalFps.load(); }
    float GlobalFps10s() const { return m_globalFps10s.load(); }
    Published Current() const;
    const std::deque<int32_t>& PeriodHistory() const { return m_periods; }
    const std::deque<int32_t>& ClockStepHistory() const { return m_clockSteps; }

private:
    std::atomic<float> m_globalFps{0.0f};
    std::atomic<float> m_globalFps10s{0.0f};
    bool m_rateStarted = false;
    uint32_t m_rateStart = 0;
    uint32_t m_rateStart10s = 0;
    uint32_t m_presents = 0;
    uint32_t m_presents10s = 0;

    bool m_maximaStarted = false;
    uint32_t m_maximaStart = 0;
    FrameTimes m_worst;
    uint32_t m_maxDraws = 0;
    std::atomic<int32_t> m_pubTotal{0}, m_pubPresent{0}, m_pubStart{0}, m_pubRender{0}, m_pubSleep{0};
    std::atomic<uint32_t> m_pubDraws{0};

    bool m_historyOn = false;
    std::deque<int32_t> m_periods;
    std::deque<int32_t> m_clockSteps;
};

#pragma once
// Turns the frame end into the frame clock once per frame: when base-time
// correction applies it pulls the clock onto the frame grid anchored at a base
// time shared by all machines (found by the master's own search or set by the
// host), and it announces every new second of the frame clock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class OvFrameClockCorrector {
public:
    struct Input {
        int64_t frameEnd = 0;
        float outputFrameRate = 60.0f;
        int32_t syncRole = -1;  // -1 none, 0 master, 1 backup
        bool correctClock = true;
        bool verticalSync = true;
        bool lateCountdownRunning = false;
        bool hostCallbackSet = false;
    };

    // Events 16, 17 and 18 of kind 3 go through this (code, value, extra).
    using EventSink = std::function<void(int32_t, int64_t, int64_t)>;
    // Lines for the clock log, written only while it is open.
    using LogSink = std::function<void(const std::string&)>;

    OvFrameClockCorrector();
    void SetEventSink(EventSink sink) { m_events = std::move(sink); }
    void SetClockLog(LogSink sink) { m_clockLog = std::move(sink); }

    // The frame clock for this frame end.
    int64_t Update(const Input& input);

    // The base time may be set and read from any thread (the host sets a backup's).
    int64_t BaseTime() const { return m_baseTime.load(); }
    void SetBaseTime(int64_t baseTime) { m_baseTime.store(baseTime); }
    int64_t BackupBaseTime() const { return m_backupBaseTime; }
    int64_t CandidateBaseTime() const { return m_candidate; }
    int32_t CandidateHits() const { return m_candidateHits; }
    int32_t ErrorCount() const { return m_errorCount; }
    static int32_t BaseTimeChanges();

    static constexpr int32_t kHitsForBaseTime = 10;
    static constexpr int32_t kMasterMissLimit = 5;
    static constexpr int32_t kBackupMissLimit = 10;

private:
    int64_t correct(const Input& input, int64_t clock);
    void post(int32_t code, int64_t value, int64_t extra);

    EventSink m_events;
    LogSink m_clockLog;
    std::atomic<int64_t> m_baseTime{0};
    int64_t m_backupBaseTime = 0;
    int64_t m_candidate = 0;
    int32_t m_candidateHits = 0;
    int32_t m_errorCount = 0;
    int32_t m_lastMillisecondOfSecond = -1;
};

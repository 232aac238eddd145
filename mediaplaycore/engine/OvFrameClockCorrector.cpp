#include "engine/OvFrameClockCorrector.h"

#include "engine/OvFrameGrid.h"
#include "engine/PlayerCoreLog.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace {
std::atomic<int32_t> g_baseTimeChanges{0};

constexpr int32_t kSecondTickEvent = 16;
constexpr int32_t kMasterBaseTimeEvent = 17;
constexpr int32_t kBackupMissedEvent = 18;
} // namespace

OvFrameClockCorrector::OvFrameClockCorrector() = default;

int32_t OvFrameClockCorrector::BaseTimeChanges()
{
    return g_baseTimeChanges.load();
}

void OvFrameClockCorrector::post(int32_t code, int64_t value, int64_t extra)
{
    if (m_events)
        m_events(code, value, extra);
}

int64_t OvFrameClockCorrector::Update(const Input& input)
{
    int64_t clock = input.frameEnd;
    if (input.correctClock && input.verticalSync && input.syncRole != -1)
        clock = correct(input, clock);
    const int32_t millisecond = static_cast<int32_t>(((clock % 1000) + 1000) % 1000);
    if (m_lastMillisecondOfSecond == -1 || millisecond < m_lastMillisecondOfSecond)
        post(kSecondTickEvent, input.correctClock ? clock : 0, input.frameEnd);
    m_lastMillisecondOfSecond = millisecond;
    return clock;
}

int64_t OvFrameClockCorrector::correct(const Input& input, int64_t clock)
{
    const int64_t a = input.frameEnd;
    const float rate = input.outputFrameRate;
    const int64_t baseTime = m_baseTime.load();
    if (baseTime != 0) {
        if (SnapToFrameGrid(baseTime, a, &clock, rate)) {
            m_errorCount = 0;
            return clock;
        }
        if (!input.lateCountdownRunning)
            ++m_errorCount;
        if (input.syncRole == 1) {
            if (m_errorCount > kBackupMissLimit) {
                post(kBackupMissedEvent, baseTime, 0);
                m_errorCount = 0;
            }
        } else if (m_errorCount >= kMasterMissLimit) {
            m_backupBaseTime = baseTime;
            m_baseTime.store(0);
            m_errorCount = 0;
        }
        return clock;
    }
    if (m_candidate == 0) {
        m_candidate = a;
    } else {
        int64_t snapped = a;
        if (SnapToFrameGrid(m_candidate, a, &snapped, rate)) {
            clock = snapped;
            if (++m_candidateHits >= kHitsForBaseTime) {
                m_baseTime.store(m_candidate);
                m_backupBaseTime = 0;
                m_candidateHits = 0;
                m_candidate = 0;
                const int32_t changes = ++g_baseTimeChanges;
                PlayerCoreLog::debugLog("本机校正基准时钟发生变化[%llu]，次数[%d]\n",
                                        static_cast<unsigned long long>(m_baseTime.load()), changes);
                if (input.syncRole == 0 && input.hostCallbackSet) {
                    post(kMasterBaseTimeEvent, m_baseTime.load(), 0);
                    if (m_clockLog) {
                        char line[160];
                        const auto now = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch()).count());
                        std::snprintf(line, sizeof line, "【%u】主机修改基准时钟[%llu]，次数[%d]\n", now,
                                      static_cast<unsigned long long>(m_baseTime.load()), changes);
                        m_clockLog(line);
                    }
                }
            }
        } else {
            m_candidate = snapped;
            m_candidateHits = 0;
            clock = snapped;
        }
    }
    if (m_backupBaseTime != 0)
        SnapToFrameGrid(m_backupBaseTime, a, &clock, rate);
    return clock;
}

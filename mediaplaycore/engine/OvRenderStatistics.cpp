#include "engine/OvRenderStatistics.h"

bool OvRenderStatistics::CountPresent(uint32_t now)
{
    if (!m_rateStarted) {
        m_rateStarted = true;
        m_rateStart = m_rateStart10s = now;
    }
    ++m_presents;
    ++m_presents10s;
    bool updated = false;
    const uint32_t elapsed = now - m_rateStart;
    if (elapsed >= 1000) {
        m_globalFps.store(static_cast<float>(m_presents) * 1000.0f / static_cast<float>(elapsed));
        m_presents = 0;
        m_rateStart = now;
        updated = true;
    }
    const uint32_t elapsed10s = now - m_rateStart10s;
    if (elapsed10s >= 10000) {
        m_globalFps10s.store(static_cast<float>(m_presents10s) * 1000.0f / static_cast<float>(elapsed10s));
        m_presents10s = 0;
        m_rateStart10s = now;
    }
    return updated;
}

void OvRenderStatistics::NoteFrame(const FrameTimes& frame, uint32_t now)
{
    if (!m_maximaStarted) {
        m_maximaStarted = true;
        m_maximaStart = now;
    }
    if (frame.totalPeriod > m_worst.totalPeriod)
        m_worst = frame;
    if (frame.drawCount > m_maxDraws)
        m_maxDraws = frame.drawCount;
    if (now - m_maximaStart >= 1000) {
        m_pubTotal.store(m_worst.totalPeriod);
        m_pubPresent.store(m_worst.presentDuration);
        m_pubStart.store(m_worst.startTime);
        m_pubRender.store(m_worst.renderTime);
        m_pubSleep.store(m_worst.sleepBeforePresent);
        m_pubDraws.store(m_maxDraws);
        m_worst = FrameTimes{};
        m_maxDraws = 0;
        m_maximaStart = now;
    }
}

void OvRenderStatistics::AppendHistory(int32_t period, int32_t clockStep)
{
    if (!m_historyOn)
        return;
    m_periods.push_back(period);
    m_clockSteps.push_back(clockStep);
    while (m_periods.size() > kHistoryLength)
        m_periods.pop_front();
    while (m_clockSteps.size() > kHistoryLength)
        m_clockSteps.pop_front();
}

OvRenderStatistics::Published OvRenderStatistics::Current() const
{
    Published p;
    p.totalTime = m_pubTotal.load();
    p.presentTime = m_pubPresent.load();
    p.startTime = m_pubStart.load();
    p.renderTime = m_pubRender.load();
    p.sleepBeforePresent = m_pubSleep.load();
    p.drawCount = m_pubDraws.load();
    return p;
}

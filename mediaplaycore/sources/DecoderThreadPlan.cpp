#include "sources/DecoderThreadPlan.h"

#include <algorithm>

void DecoderThreadPlan::start(double pixelRate, bool reopenable, double lightLimit)
{
    // A stream that could not be reopened would have to live with one thread.
    m_light = reopenable && pixelRate > 0 && pixelRate <= lightLimit;
    m_busy = m_behind = false;
    m_frames = 0;
    m_cpuSeconds = m_streamSeconds = 0;
}

double DecoderThreadPlan::frameStep(double frameSeconds, double previousSeconds, double guessedInterval)
{
    const double step = frameSeconds - previousSeconds;  // NaN when either is unknown
    return step > 0 && step <= kLongestStep ? step : guessedInterval;
}

int DecoderThreadPlan::threadsWanted(int share) const
{
    return onOneThread() ? 1 : std::max(1, share);
}

void DecoderThreadPlan::noteFrame(double cpuSeconds, double streamSeconds)
{
    if (!onOneThread() || !(streamSeconds > 0))
        return;
    m_cpuSeconds += std::max(0.0, cpuSeconds);
    m_streamSeconds += streamSeconds;
    if (++m_frames < kFramesMeasured)
        return;
    m_busy = m_cpuSeconds > kBusyLimit * m_streamSeconds;
    m_behind = m_cpuSeconds > kBehindLimit * m_streamSeconds;
    m_frames = 0;
    m_cpuSeconds = m_streamSeconds = 0;
}

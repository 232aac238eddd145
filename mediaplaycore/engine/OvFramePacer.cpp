#include "engine/OvFramePacer.h"

#include <cmath>

namespace {
constexpr int64_t kNsPerSecond = 1000000000LL;
// How near a rate must lie to k x 1000 / 1001 to be taken as that rate.
constexpr double kBroadcastTolerance = 0.0015;

bool isBroadcastRate(double fps, int64_t* frames)
{
    const double k = std::round(fps * 1.001);
    if (std::fabs(fps - std::round(fps)) < 0.01 || k < 1)
        return false;
    if (std::fabs(fps - k * 1000.0 / 1001.0) >= kBroadcastTolerance)
        return false;
    *frames = static_cast<int64_t>(k);
    return true;
}
} // namespace

void OvFramePacer::SetRate(float fps, int64_t fallbackPeriodNs)
{
    int64_t numerator;
    int64_t denominator;
    int64_t frames = 0;
    if (!(fps >= 1.0f)) {
        numerator = fallbackPeriodNs > 0 ? fallbackPeriodNs : 1;
        denominator = 1;
    } else if (isBroadcastRate(fps, &frames)) {
        numerator = 1001 * (kNsPerSecond / 1000);
        denominator = frames;
    } else {
        numerator = kNsPerSecond * 1000;
        denominator = std::llround(static_cast<double>(fps) * 1000.0);
    }
    if (numerator == m_periodNumerator && denominator == m_periodDenominator)
        return;
    if (m_anchored && m_frame > 0) {
        const int64_t lastDue = DeadlineOf(m_frame - 1);
        m_anchor = lastDue;
        m_frame = 1;
    }
    m_periodNumerator = numerator;
    m_periodDenominator = denominator;
}

void OvFramePacer::Anchor(int64_t t)
{
    m_anchor = t;
    m_frame = 1;
    m_anchored = true;
}

int64_t OvFramePacer::DeadlineOf(int64_t frame) const
{
    // anchor + floor(frame x numerator / denominator) without overflow: the
    // whole part of the period times the frame, plus the remainders' share.
    const int64_t whole = m_periodNumerator / m_periodDenominator;
    const int64_t remainder = m_periodNumerator % m_periodDenominator;
    return m_anchor + whole * frame + remainder * frame / m_periodDenominator;
}

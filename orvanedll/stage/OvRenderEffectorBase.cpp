#include "stage/OvRenderEffectorBase.h"

#include <algorithm>

OvRenderEffectorBase::OvRenderEffectorBase(OvRenderRectBase *rect) : m_rect(rect) {}

OvRenderEffectorBase::~OvRenderEffectorBase() = default;

void OvRenderEffectorBase::reset()
{
    {
        QWriteLocker locker(&m_lock);
        m_keyframes.clear();
    }
    m_volumeEnabled = true;
    m_alphaEnabled = true;
}

bool OvRenderEffectorBase::addKeyframe(qint64 time, const SWITCH_EFFECT_STATE &state)
{
    auto keyframe = std::make_shared<EffectKeyframe>();
    keyframe->time = time;
    keyframe->state = state;
    QWriteLocker locker(&m_lock);
    m_keyframes.append(keyframe);
    std::stable_sort(m_keyframes.begin(), m_keyframes.end(),
                     [](const auto &a, const auto &b) { return a->time < b->time; });
    return true;
}

int OvRenderEffectorBase::keyframeCount() const
{
    QReadLocker locker(&m_lock);
    return m_keyframes.size();
}

bool OvRenderEffectorBase::firstTwo(EffectKeyframe &start, EffectKeyframe &end) const
{
    QReadLocker locker(&m_lock);
    if (m_keyframes.size() < 2)
        return false;
    start = *m_keyframes.at(0);
    end = *m_keyframes.at(1);
    return true;
}

bool OvRenderEffectorBase::firstSpan(Span &span) const
{
    QReadLocker locker(&m_lock);
    if (m_keyframes.size() < 2)
        return false;
    const EffectKeyframe &start = *m_keyframes.at(0);
    const EffectKeyframe &end = *m_keyframes.at(1);
    span = {start.time, end.time, start.state.videoProperty.alpha, end.state.videoProperty.alpha, start.state.volume,
            end.state.volume};
    return true;
}

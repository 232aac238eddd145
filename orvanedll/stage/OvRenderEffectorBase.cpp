#include "stage/OvRenderEffectorBase.h"

#include <algorithm>

OvRenderEffectorBase::OvRenderEffectorBase(OvRenderRectBase *rect) : m_rect(rect) {}

OvRenderEffectorBase::~OvRenderEffectorBase() = default;

void OvRenderEffectorBase::reset()
{
    {
        QWriteLocker locker(&m_lock);
        m_keyframes.clear();
        publishSpan();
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
    publishSpan();
    return true;
}

void OvRenderEffectorBase::publishSpan()
{
    const unsigned version = m_spanVersion.load(std::memory_order_relaxed);
    m_spanVersion.store(version + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    const bool has = m_keyframes.size() >= 2;
    m_hasSpan.store(has, std::memory_order_relaxed);
    if (has) {
        const EffectKeyframe &start = *m_keyframes.at(0);
        const EffectKeyframe &end = *m_keyframes.at(1);
        m_spanFrom.store(start.time, std::memory_order_relaxed);
        m_spanTo.store(end.time, std::memory_order_relaxed);
        m_spanAlphaFrom.store(start.state.videoProperty.alpha, std::memory_order_relaxed);
        m_spanAlphaTo.store(end.state.videoProperty.alpha, std::memory_order_relaxed);
        m_spanVolumeFrom.store(start.state.volume, std::memory_order_relaxed);
        m_spanVolumeTo.store(end.state.volume, std::memory_order_relaxed);
    }
    m_spanVersion.store(version + 2, std::memory_order_release);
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
    for (;;) {
        const unsigned before = m_spanVersion.load(std::memory_order_acquire);
        if (before & 1u)
            continue;  // being written: a handful of stores
        const bool has = m_hasSpan.load(std::memory_order_relaxed);
        span = {m_spanFrom.load(std::memory_order_relaxed),       m_spanTo.load(std::memory_order_relaxed),
                m_spanAlphaFrom.load(std::memory_order_relaxed),  m_spanAlphaTo.load(std::memory_order_relaxed),
                m_spanVolumeFrom.load(std::memory_order_relaxed), m_spanVolumeTo.load(std::memory_order_relaxed)};
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_spanVersion.load(std::memory_order_relaxed) == before)
            return has;
    }
}

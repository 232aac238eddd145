#pragma once
// A switch effector: during a program switch the player core asks, frame
// by frame, how transparent and how loud a switching render item must be,
// and the effector of the item's rectangle answers from its keyframes.
// Outside switches the levels it last produced are the rectangle's resting
// levels.
//
// step runs on player-core threads, addKeyframe and the switches on the
// main thread; the keyframe list is guarded by the effector's lock and the
// switches and levels are atomic values.
#include "stage/SwitchEffectState.h"

#include <QList>
#include <QReadWriteLock>

#include <atomic>
#include <memory>

class OvRenderRectBase;

struct EffectKeyframe
{
    qint64 time = 0;                  // ms from the start of the effect
    SWITCH_EFFECT_STATE state;
};

class OvRenderEffectorBase : public std::enable_shared_from_this<OvRenderEffectorBase>
{
public:
    explicit OvRenderEffectorBase(OvRenderRectBase *rect);
    virtual ~OvRenderEffectorBase();
    OvRenderEffectorBase(const OvRenderEffectorBase &) = delete;
    OvRenderEffectorBase &operator=(const OvRenderEffectorBase &) = delete;

    virtual RenderSwitchEffectType type() const = 0;
    // Writes the levels at `elapsed` ms into `out`; false when it writes
    // nothing.
    virtual bool step(qint64 elapsed, SWITCH_EFFECT_STATE *out) = 0;
    // False for an effector whose step never writes levels (the cut): a
    // running switch of another kind need not step it for resting levels.
    virtual bool keepsRestingLevels() const { return true; }
    // Drops the keyframes and turns both switches back on.
    virtual void reset();
    virtual void setVolumeEnabled(bool on) { m_volumeEnabled = on; }
    virtual void setAlphaEnabled(bool on) { m_alphaEnabled = on; }

    // Adds a keyframe, keeping the list in time order; always true.
    bool addKeyframe(qint64 time, const SWITCH_EFFECT_STATE &state);
    int keyframeCount() const;

    bool isVolumeEnabled() const { return m_volumeEnabled; }
    bool isAlphaEnabled() const { return m_alphaEnabled; }
    // The levels last produced (the resting levels outside switches).
    // Relaxed: each level is a value of its own, written by every frame of a
    // fade, and nothing else is published through it.
    float currentAlpha() const { return m_alpha.load(std::memory_order_relaxed); }
    int currentVolume() const { return m_volume.load(std::memory_order_relaxed); }
    void setCurrentAlpha(float alpha) { m_alpha.store(alpha, std::memory_order_relaxed); }
    void setCurrentVolume(int volume) { m_volume.store(volume, std::memory_order_relaxed); }
    // The rectangle that owns the effector; null once it has gone (an
    // effector may be shared beyond its rectangle's life).
    OvRenderRectBase *rect() const { return m_rect.load(); }
    void detachRect() { m_rect = nullptr; }

    // The first two keyframes' times, opacities and volumes: what a frame's
    // step reads.
    struct Span
    {
        qint64 from = 0, to = 0;
        float alphaFrom = 0, alphaTo = 0;
        int volumeFrom = 0, volumeTo = 0;
    };
    // Read without a lock: every frame steps every fading rectangle through
    // it. False with fewer than two keyframes.
    bool firstSpan(Span &span) const;

protected:
    // The first two keyframes' times and levels; false with fewer than two.
    bool firstTwo(EffectKeyframe &start, EffectKeyframe &end) const;

private:
    // With the write lock held: the first two keyframes' span, for firstSpan.
    void publishSpan();

    // What a frame's step reads and writes first, together.
    std::atomic<bool> m_volumeEnabled{true};
    std::atomic<bool> m_alphaEnabled{true};
    // The first span under a sequence count (odd while it is written).
    std::atomic<unsigned> m_spanVersion{0};
    std::atomic<bool> m_hasSpan{false};
    std::atomic<qint64> m_spanFrom{0}, m_spanTo{0};
    std::atomic<float> m_spanAlphaFrom{0}, m_spanAlphaTo{0};
    std::atomic<int> m_spanVolumeFrom{0}, m_spanVolumeTo{0};
    std::atomic<float> m_alpha{1.0f};
    std::atomic<int> m_volume{100};
    std::atomic<OvRenderRectBase *> m_rect;
    mutable QReadWriteLock m_lock;
    QList<std::shared_ptr<EffectKeyframe>> m_keyframes;
};

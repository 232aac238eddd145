#pragma once
// A running switch effect of a play list. Progress runs from 0 to 1 over the
// effect's duration in wall-clock milliseconds, starting at the first tick and
// advanced at most once per frame. Used on the render thread only.
#include "engine/SwitchEffect.h"

#include <cstdint>
#include <functional>
#include <memory>

class CRenderItem;
class IVideoRender;

// Milliseconds of a free-running 32-bit clock; differences wrap.
using SwitchEffectClock = std::function<uint32_t()>;
uint32_t SwitchEffectSteadyMilliseconds();

// What a context needs of its play list.
struct SwitchEffectHost {
    std::shared_ptr<IVideoRender> renderer;  // makes the random effect's instances
    SwitchEffectClock clock;                 // the steady clock when empty
};

class IEffectContext {
public:
    virtual ~IEffectContext() = default;
    virtual void tick() = 0;
    virtual void resetTick() = 0;
    // Before the current file is drawn: put the effect on the item, or for a
    // fade write the file's alpha into alpha (the file's drawing record).
    virtual void apply(CRenderItem* item, float* alpha) = 0;
    // After the current file is drawn.
    virtual void remove(CRenderItem* item) = 0;
    virtual float progress() const = 0;
    // An entering context is discarded once this holds.
    bool finished() const;
};

class EffectContext : public IEffectContext {
public:
    // Holds its own reference of instance (may be null).
    EffectContext(const SwitchEffectHost& host, int32_t duration, IOrvaneEffectInstance* instance);
    ~EffectContext() override;
    EffectContext(const EffectContext&) = delete;
    EffectContext& operator=(const EffectContext&) = delete;

    void tick() override;
    void resetTick() override { m_ticked = 0; }
    void apply(CRenderItem* item, float* alpha) override;
    void remove(CRenderItem* item) override;
    float progress() const override { return m_progress; }
    IOrvaneEffectInstance* instance() const { return m_instance; }

private:
    IOrvaneEffectInstance* m_instance = nullptr;
    SwitchEffectClock m_clock;
    int32_t m_duration = 0;
    float m_progress = 0.0f;
    uint8_t m_ticked = 0;
    uint32_t m_startTime = 0;
    bool m_started = false;
};

class FadeEffectContext : public EffectContext {
public:
    FadeEffectContext(const SwitchEffectHost& host, int32_t duration, bool effectIn);
    void apply(CRenderItem* item, float* alpha) override;
    void remove(CRenderItem*) override {}
    bool effectIn() const { return m_effectIn != 0; }

private:
    uint8_t m_effectIn = 0;
};

class RandomEffectContext : public IEffectContext {
public:
    RandomEffectContext(const SwitchEffectHost& host, int32_t duration, bool effectIn);

    void tick() override { m_inner->tick(); }
    void resetTick() override { m_inner->resetTick(); }
    void apply(CRenderItem* item, float* alpha) override { m_inner->apply(item, alpha); }
    void remove(CRenderItem* item) override { m_inner->remove(item); }
    float progress() const override { return m_inner->progress(); }
    // The context the draw chose: an EffectContext or a FadeEffectContext.
    IEffectContext* inner() const { return m_inner.get(); }

    // Restarts the shared generator of the draws at its default seed.
    static void ResetGeneratorForTest();

private:
    std::unique_ptr<IEffectContext> m_inner;
};

std::unique_ptr<IEffectContext> makeEffectContext(const SwitchEffectHost& host, const SwitchEffect& effect,
                                                  bool effectIn);

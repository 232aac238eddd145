#pragma once
// The fade: opacity moves linearly from the first keyframe's level to the
// second's over the effect time; the volume moves twice as fast and holds
// its target from half the time on. A fade of no length is a cut to the
// end levels.
#include "stage/OvRenderEffectorBase.h"

class OvFadeInOutEffector : public OvRenderEffectorBase
{
public:
    using OvRenderEffectorBase::OvRenderEffectorBase;
    RenderSwitchEffectType type() const override { return RenderSwitchFadeInOut; }
    // With a negative time it writes the resting levels.
    bool step(qint64 elapsed, SWITCH_EFFECT_STATE *out) override;
    // The levels `elapsed` ms (not negative) into the span, as step writes
    // them: the switched-on ones only.
    static void levelsAt(const Span &span, qint64 elapsed, bool alphaOn, bool volumeOn, SWITCH_EFFECT_STATE *out);
    // A finished fade of a program's media rests at its end levels and the
    // media's picture property is given back to its render item. Asked
    // for on a player thread, the reset runs on the main thread.
    void reset() override;

private:
    void resetHere();
};

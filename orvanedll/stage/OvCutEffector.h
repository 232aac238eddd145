#pragma once
// The cut: no intermediate levels, the switch shows the new picture at once.
#include "stage/OvRenderEffectorBase.h"

class OvCutEffector : public OvRenderEffectorBase
{
public:
    using OvRenderEffectorBase::OvRenderEffectorBase;
    RenderSwitchEffectType type() const override { return RenderSwitchCut; }
    bool step(qint64, SWITCH_EFFECT_STATE *) override { return false; }
    bool keepsRestingLevels() const override { return false; }
};

#pragma once
// The seam to the effects subsystem: it makes the render effects of a type
// and knows which time-line kind drives each type (g_EffectTimeLineMap).
// Until the subsystem installs itself, effects are plain OvRenderEffectObj
// with the type's default parameters and no core instance.
#include "shell/OvInstalledSeam.h"
#include "media/OvEffectTypes.h"

#include <QMap>

class OvRenderEffectObj;

class OvRenderEffects : public OvInstalledSeam<OvRenderEffects>
{
public:
    virtual ~OvRenderEffects() = default;
    // A new effect of the type (the caller owns it).
    virtual OvRenderEffectObj *create(E_RenderEffectType type);
    // The time-line kind of the type; 0 when it has none.
    virtual int timeLineKind(E_RenderEffectType type) const;
};

// From effect type to time-line kind; empty until something fills it.
QMap<E_RenderEffectType, int> &g_EffectTimeLineMap();

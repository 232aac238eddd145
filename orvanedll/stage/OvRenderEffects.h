#pragma once
// The seam to the effects area: it makes the render effects of a type,
// knows which time-line kind drives each type (g_EffectTimeLineMap), turns
// the picture handle a texture parameter names into a picture, and binds a
// cover effect's shape to its file. Until the area installs itself, effects
// have no pictures and no cover shape binding.
#include "shell/OvInstalledSeam.h"
#include "media/OvEffectTypes.h"

#include <QImage>
#include <QMap>
#include <QVariant>

class OvRenderEffectObj;
class OvRenderRectBase;

class OvRenderEffects : public OvInstalledSeam<OvRenderEffects>
{
public:
    virtual ~OvRenderEffects() = default;
    // A new effect of the type (the caller owns it).
    virtual OvRenderEffectObj *create(E_RenderEffectType type);
    // The time-line kind of the type; 0 when it has none.
    virtual int timeLineKind(E_RenderEffectType type) const;
    // The picture a texture parameter's value names; null when it names
    // none. A value is never read as a memory address.
    virtual QImage effectPicture(const QVariant &value) const;
    // Binds "coverImage" of a cover effect to the cover shape of the file
    // that owns the rectangle; without one nothing is bound.
    virtual void bindCoverShape(OvRenderEffectObj &effect, OvRenderRectBase *rect);
};

// From effect type to time-line kind; empty until the host fills it.
QMap<E_RenderEffectType, int> &g_EffectTimeLineMap();

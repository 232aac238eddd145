#include "stage/OvRenderEffects.h"

#include "stage/OvRenderEffectObj.h"

QMap<E_RenderEffectType, int> &g_EffectTimeLineMap()
{
    static QMap<E_RenderEffectType, int> map;
    return map;
}

OvRenderEffectObj *OvRenderEffects::create(E_RenderEffectType type)
{
    return new OvRenderEffectObj(type);
}

int OvRenderEffects::timeLineKind(E_RenderEffectType type) const
{
    return g_EffectTimeLineMap().value(type, 0);
}

QImage OvRenderEffects::effectPicture(const QVariant &) const
{
    return QImage();
}

void OvRenderEffects::bindCoverShape(OvRenderEffectObj &, OvRenderRectBase *)
{
}

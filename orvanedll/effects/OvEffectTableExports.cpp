#include "effects/OvEffectTableExports.h"

#include "stage/OvRenderEffects.h"

QList<OvEffectTypeEntry> *OvEffectStringList()
{
    return &g_EffectStringList();
}

QMap<E_RenderEffectType, int> *OvEffectTimeLineMap()
{
    return &g_EffectTimeLineMap();
}

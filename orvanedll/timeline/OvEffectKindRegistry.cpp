#include "timeline/OvEffectKindRegistry.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvTimeLineLog.h"

#include "stage/OvRenderEffects.h"

bool isEffectKind(int kind)
{
    const EffectKindEntry entry = effectKindRegistry().value(kind);
    return entry.creator && entry.attributes && entry.currentValues;
}

OvEffectItem *createEffectItem(int kind, OvProgramFileItem *fileItem)
{
    if (!isEffectKind(kind)) {
        qCWarning(lcTimeLine) << "No key-frame effect of kind" << kind;
        return nullptr;
    }
    return createEffectItemWithValues(kind, fileItem, effectKindRegistry().value(kind).currentValues(fileItem));
}

OvEffectItem *createEffectItemWithValues(int kind, OvProgramFileItem *fileItem, QVector<double> values)
{
    if (!isEffectKind(kind)) {
        qCWarning(lcTimeLine) << "No key-frame effect of kind" << kind;
        return nullptr;
    }
    const EffectKindEntry entry = effectKindRegistry().value(kind);
    const QVector<_Attribute> table = entry.attributes();
    // Every line gets a start value, whatever the source of the values held.
    if (values.size() < table.size())
        values.resize(table.size());
    OvEffectItem *item = entry.creator(fileItem);
    item->buildLines(table, values);
    return item;
}

int effectKindOfType(E_RenderEffectType type)
{
    return g_EffectTimeLineMap().value(type, 0);
}

E_RenderEffectType effectTypeOfKind(int kind)
{
    const QMap<E_RenderEffectType, int> &map = g_EffectTimeLineMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == kind)
            return it.key();
    }
    return 0;
}

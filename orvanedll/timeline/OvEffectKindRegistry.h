#pragma once
// The key-frame effect kinds 0..25 by key: how an item of a kind is made,
// the kind's values as a placed file has them now, and its parameter table.
// The kinds register themselves at library load (OvEffectItemDefine.cpp);
// nothing removes an entry. Kinds 4, 5 and 7..25 drive the render effect
// that g_EffectTimeLineMap pairs with them.
#include "timeline/OvEffectAttribute.h"

#include "media/OvEffectTypes.h"

#include <QMap>
#include <QVector>

#include <functional>

class OvEffectItem;
class OvProgramFileItem;

struct EffectKindEntry
{
    std::function<OvEffectItem *(OvProgramFileItem *)> creator;
    std::function<QVector<double>(OvProgramFileItem *)> currentValues;
    std::function<const QVector<_Attribute> &()> attributes;
};

QMap<int, EffectKindEntry> &effectKindRegistry();

// A new item of the kind (the caller owns it) whose lines start at the
// file's current values, or at the given ones: an empty list starts at
// zeros and a short one is padded with zeros. Null for a kind without an
// entry.
OvEffectItem *createEffectItem(int kind, OvProgramFileItem *fileItem);
OvEffectItem *createEffectItemWithValues(int kind, OvProgramFileItem *fileItem, QVector<double> values);
bool isEffectKind(int kind);

// The two look-ups on g_EffectTimeLineMap: the kind that drives a render
// effect type (0 when none), and the first type in ascending order that a
// kind drives (0 when none).
int effectKindOfType(E_RenderEffectType type);
E_RenderEffectType effectTypeOfKind(int kind);

// Registers (or replaces) a kind's entry at library load.
struct EffectKindRegistration
{
    EffectKindRegistration(int kind, EffectKindEntry entry) { effectKindRegistry().insert(kind, std::move(entry)); }
};

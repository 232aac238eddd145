#pragma once
// The host's effect type table and time-line map, which it fills into the
// library's two tables once the library is loaded and before the main
// window exists. Built from the library's headers only.
#include "media/OvEffectTypes.h"

#include <QList>
#include <QMap>

namespace OvHostEffectTable {

// The 25 effect rows, in their fixed order.
QList<OvEffectTypeEntry> rows();
// From effect type to the time-line kind that animates it.
QMap<E_RenderEffectType, int> timeLineKinds();
// Replaces both tables' contents with the host's.
void fill(QList<OvEffectTypeEntry> &table, QMap<E_RenderEffectType, int> &timeLineMap);

} // namespace OvHostEffectTable

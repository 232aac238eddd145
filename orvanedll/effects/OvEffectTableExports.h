#pragma once
// The effect type table and the time-line map as the library exports them:
// the host resolves these by name and fills both before the main window is
// built (it links nothing of the library).
#include "media/OvEffectTypes.h"

#include <QList>
#include <QMap>
#include <QtGlobal>

extern "C" {
Q_DECL_EXPORT QList<OvEffectTypeEntry> *OvEffectStringList();
Q_DECL_EXPORT QMap<E_RenderEffectType, int> *OvEffectTimeLineMap();
}

using OvEffectStringListFn = QList<OvEffectTypeEntry> *(*)();
using OvEffectTimeLineMapFn = QMap<E_RenderEffectType, int> *(*)();

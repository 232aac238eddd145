#pragma once
// Which parameter panel each effect type has: g_EffectPanelCreatorMap, from
// the type id to a function that makes a new body without a parent. The map
// is a function-local static, so it exists before anything registers, and
// registerEffectPanels() fills it by explicit calls rather than from static
// registrar objects, which a static library linked into OrvaneDll could drop
// unseen. The start-up hook runs it before the main window exists; the first
// frame runs it too, for programs that run no hooks. Main thread only.
#include <QMap>

class OvEffectPanelBody;

using OvEffectPanelCreator = OvEffectPanelBody *(*)();

// Type id -> creator, ordered by id.
QMap<int, OvEffectPanelCreator> &g_EffectPanelCreatorMap();

// Stores the creator under the id; an id registered again keeps the later one.
void registerEffectPanel(int type, OvEffectPanelCreator creator);

// Registers every panel of this build; runs once, later calls do nothing.
void registerEffectPanels();

// A new body for the type, or null when no panel is registered for it.
OvEffectPanelBody *createEffectPanelBody(int type);

// Every id that has a panel body in the full product (the tunable types):
// 1 to 3, 9 to 21 and 23 to 31. 4 to 8, 22 and 32 never have one.
QList<int> tunableEffectTypes();

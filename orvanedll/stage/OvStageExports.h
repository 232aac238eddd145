#pragma once
// What the library exports for the host's stage registry: the host links
// nothing of the library and resolves these by name.
#include <QtGlobal>

class IStageRegistry;
class OvStageItem;
class QString;

extern "C" {
// A new stage with the id and the name and its background canvas.
Q_DECL_EXPORT OvStageItem *OvCreateStage(const QString *id, const QString *name);
// Installs the registry into the stage manager, which takes it over; null
// removes the installed one (and with it its stages).
Q_DECL_EXPORT void OvSetStageRegistry(IStageRegistry *registry);
}

using OvCreateStageFn = OvStageItem *(*)(const QString *id, const QString *name);
using OvSetStageRegistryFn = void (*)(IStageRegistry *registry);

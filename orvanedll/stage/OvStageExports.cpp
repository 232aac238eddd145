#include "stage/OvStageExports.h"

#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

OvStageItem *OvCreateStage(const QString *id, const QString *name)
{
    if (!id || !name)
        return nullptr;
    return new OvStageItem(*id, *name);
}

void OvSetStageRegistry(IStageRegistry *registry)
{
    OvStageManager *manager = OvStageManager::instance();
    if (!manager) {
        delete registry;
        return;
    }
    manager->setImplementation(QSharedPointer<IStageRegistry>(registry));
    manager->prepareStages();
}

#include "library/OvPrePlanCommands.h"

#include "library/OvLibraryLog.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"

OvMediaItemBase *OvPrePlanCommands::addPreplan(const QString &groupGuid, const OvDataPack &pack, int index)
{
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    auto *group = OvSafeObject::castGet<OvMediaGroup>(groupGuid);
    if (!manager || !group) {
        qCWarning(lcLibrary) << "no pre-plan is added: no media library or no group" << groupGuid;
        return nullptr;
    }
    st_PreplanMediaStru record;
    record.unpack(pack);
    std::shared_ptr<OvPrePlanMediaItem> item = OvPrePlanMediaItem::makeFromRecord(group, record, index);
    if (!manager->addItem(nullptr, item)) {
        if (OvMediaNode *parent = item->parent())
            parent->removeChild(item.get(), false);
        return nullptr;
    }
    return item.get();
}

bool OvPrePlanCommands::updatePrePlan(const QString &prePlanGuid, int, const OvDataPack &programs)
{
    auto *item = OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
    if (!item)
        return false;
    item->setPack(programs.clone(), true);
    return true;
}

void OvPrePlanCommands::postUpdatePrePlan(const QString &prePlanGuid, int mode, const OvDataPack &programs)
{
    updatePrePlan(prePlanGuid, mode, programs);
}

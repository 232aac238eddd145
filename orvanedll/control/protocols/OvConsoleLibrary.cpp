#include "control/protocols/OvConsoleLibrary.h"

#include "commands/GlobalCtrlIds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

OvMediaGroup *OvConsoleLibrary::prePlanRoot()
{
    return OvMediaManager::instance()->groupOfType(prePlanRootType);
}

QList<OvMediaGroup *> OvConsoleLibrary::groups(bool withMainKV)
{
    const OvMediaGroup *root = prePlanRoot();
    if (!root)
        return {};
    return root->findChildren<OvMediaGroup>(
        [withMainKV](OvMediaGroup *group) { return withMainKV || !group->isReservedGroup(); }, false);
}

OvMediaGroup *OvConsoleLibrary::mainKVGroup()
{
    for (OvMediaGroup *group : groups(true))
        if (group->isReservedGroup())
            return group;
    return nullptr;
}

QList<OvPrePlanMediaItem *> OvConsoleLibrary::flatPreplans(bool withMainKV)
{
    const OvMediaGroup *root = prePlanRoot();
    if (!root)
        return {};
    return root->findChildren<OvPrePlanMediaItem>(
        [withMainKV](OvPrePlanMediaItem *prePlan) {
            const OvMediaGroup *group = dynamic_cast<OvMediaGroup *>(prePlan->parent());
            return withMainKV || !group || !group->isReservedGroup();
        },
        true);
}

// By the node's kind and media type: status frames count every child of
// every group, and a cast per child cost more than the rest of the frame.
bool OvConsoleLibrary::isPreplan(const OvMediaNode *node)
{
    return node && node->kind() == OvMediaNode::MediaItemNode
           && static_cast<const OvMediaItemBase *>(node)->mediaType() == MT_PrePlan;
}

OvPrePlanMediaItem *OvConsoleLibrary::preplanAt(const OvMediaNode *group, int index)
{
    OvMediaNode *child = group && index >= 0 ? group->childAt(index) : nullptr;
    return isPreplan(child) ? static_cast<OvPrePlanMediaItem *>(child) : nullptr;
}

int OvConsoleLibrary::preplanCount(const OvMediaNode *group)
{
    if (!group)
        return 0;
    // A pre-plan group takes pre-plans only: its items need no look at
    // their records, which lie elsewhere in memory.
    const auto *mediaGroup = dynamic_cast<const OvMediaGroup *>(group);
    const bool onlyPreplans = mediaGroup && mediaGroup->acceptedTypes() == MT_PrePlan;
    int count = 0;
    for (const OvMediaNode *child : group->children())
        count += (onlyPreplans ? child->kind() == OvMediaNode::MediaItemNode : isPreplan(child)) ? 1 : 0;
    return count;
}

int OvConsoleLibrary::positionAmongPreplans(const OvMediaNode *group, const OvMediaNode *prePlan)
{
    if (!group || !prePlan)
        return 0;
    int position = 0;
    for (const OvMediaNode *child : group->children()) {
        if (!isPreplan(child))
            continue;
        ++position;
        if (child == prePlan)
            return position;
    }
    return 0;
}

bool OvConsoleLibrary::realMode()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
}

QString OvConsoleLibrary::stageIdByMode(bool real)
{
    return real ? CmdImpl::GlobalCtrl::RealStageGuid : CmdImpl::GlobalCtrl::PreeditStageGuid;
}

OvStageItem *OvConsoleLibrary::stage(const QString &id)
{
    return OvStageManager::instance()->stage(id);
}

OvStageItem *OvConsoleLibrary::realStage()
{
    return stage(CmdImpl::GlobalCtrl::RealStageGuid);
}

OvStageItem *OvConsoleLibrary::preeditStage()
{
    return stage(CmdImpl::GlobalCtrl::PreeditStageGuid);
}

OvPrePlanMediaItem *OvConsoleLibrary::lastPreplan(bool real)
{
    const OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return nullptr;
    return dynamic_cast<OvPrePlanMediaItem *>(real ? library->realPrePlan() : library->preeditPrePlan());
}

OvPrePlanMediaItem *OvConsoleLibrary::lastKV(bool real)
{
    const OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return nullptr;
    return dynamic_cast<OvPrePlanMediaItem *>(real ? library->realKv() : library->preeditKv());
}

OvProgramItem *OvConsoleLibrary::currentProgram()
{
    OvStageItem *current = OvStageManager::instance()->currentStage();
    return current ? current->currentProgram() : nullptr;
}

QList<OvProgramFileItem *> OvConsoleLibrary::programFiles(OvProgramItem *program)
{
    QList<OvProgramFileItem *> files;
    if (!program)
        return files;
    for (const auto &layer : program->getLayers())
        for (const auto &file : layer->fileList())
            if (file)
                files.append(file.get());
    return files;
}

OvRenderEffectObj *OvConsoleLibrary::effectOf(OvProgramFileItem *file, int type)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return nullptr;
    for (const auto &effect : rect->effectObjList(true))
        if (effect && int(effect->type()) == type)
            return effect.data();
    return nullptr;
}

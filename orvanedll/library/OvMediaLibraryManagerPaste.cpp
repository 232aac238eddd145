// Paste in the pre-plan and program libraries: cut groups and pre-plans move
// next to (or into) the target, copied ones are duplicated with new ids and
// names. It runs inside the paste command on every station, so each change
// here is local.
#include "library/OvMediaLibraryManager.h"

#include "library/OvLibraryLog.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"

#include "safeobject/OvGuid.h"

namespace {

constexpr int pasteMove = 0;
constexpr int pasteCopy = 1;

// New ids for the programs, layers and files of a copied pre-plan, so that
// the copy's programs never share an id with the source's.
void renewIds(OvDataPack pack)
{
    static const QStringList renewed{QStringLiteral("Program"), QStringLiteral("layer"), QStringLiteral("file")};
    if (renewed.contains(pack.name()) && pack.contains(QStringLiteral("guid")))
        pack.setValue(QStringLiteral("guid"), createGuid());
    for (const OvDataPack &child : pack.children())
        renewIds(child);
}

} // namespace

QString OvMediaLibraryManager::copyName(const QString &name) const
{
    QSet<QString> taken;
    for (OvMediaItemBase *prePlan : mediaItemsOfType(MT_PrePlan))
        taken.insert(prePlan->name());
    for (int number = 1;; ++number) {
        const QString candidate = name + tr("副本-") + QStringLiteral("%1").arg(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

OvPrePlanMediaItem *OvMediaLibraryManager::copyPrePlan(OvMediaItemBase *source, OvMediaGroup *group)
{
    auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(source);
    if (!prePlan || !group)
        return nullptr;
    OvDataPack element;
    prePlan->toPack(element);
    element = element.clone();
    const QString guid = createGuid();
    element.setValue(QStringLiteral("guid"), guid);
    element.setValue(QStringLiteral("cloneFrom"), QStringLiteral("{nullptr_guid}"));
    // Keys belong to one pre-plan; a copy starts without them.
    element.setValue(QStringLiteral("shortcut"), QString());
    element.setValue(QStringLiteral("kvshortcut"), st_PreplanMediaStru::noKvKey);
    element.setValue(QStringLiteral("isusing"), false);
    for (OvDataPack program : element.children()) {
        renewIds(program);
        program.setValue(QStringLiteral("from"), guid);
    }
    return dynamic_cast<OvPrePlanMediaItem *>(addPrePlanItem(group, element));
}

bool OvMediaLibraryManager::clonePrePlanInto(OvMediaItemBase *prePlan, OvMediaGroup *group)
{
    return copyPrePlan(prePlan, group) != nullptr;
}

OvMediaGroup *OvMediaLibraryManager::copyGroup(OvMediaGroup *source, OvMediaNode *parent, int index, int groupType,
                                               int acceptedTypes)
{
    OvMediaGroup *copy = createGroup(createGuid(), source->name() + tr("副本"), groupType, parent, index, false, true);
    if (!copy)
        return nullptr;
    copy->setAcceptedTypes(acceptedTypes);
    // The children are listed first: a group pasted into itself must not
    // copy its own copy.
    const QList<OvMediaNode *> children = source->children();
    for (OvMediaNode *child : children) {
        if (auto *group = dynamic_cast<OvMediaGroup *>(child))
            copyGroup(group, copy, -1, group->groupType(), group->acceptedTypes());
        else if (auto *item = dynamic_cast<OvMediaItemBase *>(child); item && item->mediaType() == MT_PrePlan)
            copyPrePlan(item, copy);
    }
    return copy;
}

void OvMediaLibraryManager::pasteNodes(int mode, const QStringList &ids, const QString &targetId)
{
    if (mode != pasteMove && mode != pasteCopy)
        return;
    auto *targetGroup = OvSafeObject::castGet<OvMediaGroup>(targetId);
    OvMediaItemBase *targetItem = itemById(targetId);
    if (!targetGroup && !targetItem)
        return;
    beginBatch();
    for (const QString &id : ids) {
        auto *sourceGroup = OvSafeObject::castGet<OvMediaGroup>(id);
        OvMediaItemBase *sourceItem = itemById(id);
        if (!sourceGroup && !sourceItem)
            continue;
        if (mode == pasteMove && targetGroup)
            moveOntoGroup(sourceGroup, sourceItem, targetGroup);
        else if (mode == pasteMove)
            moveOntoItem(sourceGroup, sourceItem, targetItem);
        else if (targetGroup)
            copyOntoGroup(sourceGroup, sourceItem, targetGroup);
        else
            copyOntoItem(sourceGroup, sourceItem, targetItem);
    }
    endBatch();
}

void OvMediaLibraryManager::moveOntoGroup(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem,
                                          OvMediaGroup *target)
{
    if (sourceGroup && sourceGroup != target) {
        // The moved group becomes the target's next sibling.
        moveNode(sourceGroup, target->parent(), [target] { return target->indexInParent() + 1; });
    }
    if (sourceItem)
        moveNode(sourceItem, target, [] { return -1; });
}

void OvMediaLibraryManager::moveOntoItem(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem,
                                         OvMediaItemBase *target)
{
    OvMediaNode *targetGroup = target->parent();
    if (!targetGroup)
        return;
    if (sourceGroup && sourceGroup != targetGroup)
        moveNode(sourceGroup, targetGroup->parent(), [targetGroup] { return targetGroup->indexInParent() + 1; });
    if (sourceItem && sourceItem != target)
        moveNode(sourceItem, targetGroup, [target] { return target->indexInParent() + 1; });
}

void OvMediaLibraryManager::copyOntoGroup(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem,
                                          OvMediaGroup *target)
{
    if (sourceGroup)
        copyGroup(sourceGroup, target->parent(), -1, target->groupType(), target->acceptedTypes());
    if (!sourceItem)
        return;
    OvPrePlanMediaItem *copy = copyPrePlan(sourceItem, target);
    if (!copy)
        return;
    copy->setName(copyName(sourceItem->name()), true);
    copy->setVisible(true);
}

void OvMediaLibraryManager::copyOntoItem(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem,
                                         OvMediaItemBase *target)
{
    auto *targetGroup = dynamic_cast<OvMediaGroup *>(target->parent());
    if (!targetGroup)
        return;
    if (sourceGroup)
        copyGroup(sourceGroup, targetGroup->parent(), targetGroup->indexInParent() + 1, targetGroup->groupType(),
                  targetGroup->acceptedTypes());
    if (!sourceItem)
        return;
    OvPrePlanMediaItem *copy = copyPrePlan(sourceItem, targetGroup);
    if (!copy)
        return;
    copy->setName(copyName(sourceItem->name()), true);
    moveNode(copy, targetGroup, [target] { return target->indexInParent() + 1; });
    copy->setVisible(true);
}

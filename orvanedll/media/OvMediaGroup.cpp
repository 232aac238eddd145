#include "media/OvMediaGroup.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>

OvMediaGroup::OvMediaGroup(const QString &guid, const QString &name, int groupType)
    : OvMediaNode(GroupNode)
    , m_name(name)
    , m_groupType(groupType)
{
    setSafeId(guid);
}

OvMediaGroup::~OvMediaGroup()
{
    OvSafeObject::invalidate(this);
    if (parent())
        parent()->removeChild(this, true);
}

void OvMediaGroup::setName(const QString &name)
{
    m_name = name;
    emit nameChanged(name);
    OvMsgEngine::instance()->sendPointer(OvMediaMessage::MediaGroupRenamed, static_cast<void *>(this), false);
}

bool OvMediaGroup::isReservedGroup() const
{
    return safeId() == reservedGroupId();
}

void OvMediaGroup::toPack(OvDataPack pack) const
{
    const bool nested = grandParent() != nullptr;
    pack.setName(nested ? QStringLiteral("group") : QStringLiteral("MediaGroup"));
    pack.setValue(QStringLiteral("name"), m_name);
    pack.setValue(QStringLiteral("guid"), safeId());
    pack.setValue(QStringLiteral("visible"), isVisible());
    if (nested) {
        pack.setValue(QStringLiteral("unfold"), m_unfold);
        pack.setValue(QStringLiteral("id"), QString());
    } else {
        pack.setValue(QStringLiteral("type"), m_groupType);
    }
    const bool packItems = safeId() != virtualGroupId();
    for (OvMediaNode *child : children()) {
        if (!OvSafeObjectRegistry::instance()->isAlive(child))
            continue;
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child)) {
            if (!packItems || item->hasSplitParent())
                continue;
            OvDataPack childPack;
            item->toPack(childPack);
            pack.appendChild(childPack);
        } else if (auto *group = dynamic_cast<OvMediaGroup *>(child)) {
            OvDataPack childPack;
            group->toPack(childPack);
            pack.appendChild(childPack);
        }
    }
}

QList<OvMediaItemBase *> OvMediaGroup::collectMediaItems(const ItemPredicate &predicate, bool recurse) const
{
    QList<OvMediaItemBase *> found;
    for (OvMediaNode *child : children()) {
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child)) {
            if (!predicate || predicate(item))
                found.append(item);
        } else if (auto *group = dynamic_cast<OvMediaGroup *>(child); group && recurse) {
            found.append(group->collectMediaItems(predicate, true));
        }
    }
    return found;
}

QList<OvMediaNode *> OvMediaGroup::collectChildren(bool recursive) const
{
    // Every node with children is entered, whatever its class.
    std::function<void(const OvMediaNode *, QList<OvMediaNode *> &)> collect =
        [&](const OvMediaNode *node, QList<OvMediaNode *> &found) {
            found.append(node->children());
            if (recursive)
                for (OvMediaNode *child : node->children())
                    collect(child, found);
        };
    QList<OvMediaNode *> found;
    collect(this, found);
    return found;
}

OvMediaGroup *OvMediaGroup::findGroup(const std::function<bool(OvMediaGroup *)> &predicate, bool recursive) const
{
    const QList<OvMediaGroup *> groups = findChildren<OvMediaGroup>(predicate, recursive);
    return groups.isEmpty() ? nullptr : groups.first();
}

OvMediaItemBase *OvMediaGroup::findItemByPath(const QString &path) const
{
    const auto normal = [](QString text) { return text.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    const QString wanted = normal(path);
    const QList<OvMediaItemBase *> matches = collectMediaItems(
        [&](OvMediaItemBase *item) { return normal(item->path()) == wanted; }, true);
    return matches.isEmpty() ? nullptr : matches.first();
}

OvMediaGroup *OvMediaGroup::duplicate(OvMediaNode *anchor, int index) const
{
    if (!anchor)
        return nullptr;
    const auto *anchorGroup = dynamic_cast<const OvMediaGroup *>(anchor);
    return duplicateUnder(anchor->parent(), anchorGroup ? anchorGroup->groupType() : m_groupType, index);
}

OvMediaGroup *OvMediaGroup::duplicateUnder(OvMediaNode *parent, int groupType, int index) const
{
    const QString copyName = m_name + QCoreApplication::translate("OvMediaGroup", "副本");
    const QString parentGuid = parent ? static_cast<OvSafeObject *>(parent)->safeId() : QString();
    OvMediaGroup *copy =
        OvMediaCommands::instance()->addGroup(createGuid(), copyName, groupType, parentGuid, index, 0);
    if (!copy)
        return nullptr;
    copy->setAcceptedTypes(m_acceptedTypes);
    for (OvMediaNode *child : children()) {
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child)) {
            if (item->mediaType() == MT_PrePlan)
                OvMediaManager::instance()->clonePrePlanInto(item, copy);
        } else if (auto *group = dynamic_cast<OvMediaGroup *>(child)) {
            group->duplicateUnder(copy, group->groupType(), copy->childCount());
        }
    }
    return copy;
}

#include "remote/websocket/OvRemoteMediaLibraryTree.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/st_MediaInfoStru.h"

namespace medialibrarytree_detail {
enum NodeKind { ItemNode = 0, GroupNode = 1 };
constexpr int treeProgramLibrary = OvMediaLibraryManager::programsGroupType;
constexpr int treePrePlanLibrary = OvMediaLibraryManager::prePlansGroupType;

bool isOrdinaryLibrary(int groupType)
{
    return groupType == 1 || groupType == 2 || groupType == 32;
}

QList<OvPrePlanMediaItem *> prePlansBelow(const OvMediaGroup *group)
{
    return group->findChildren<OvPrePlanMediaItem>({}, true);
}
} // namespace medialibrarytree_detail
using namespace medialibrarytree_detail;

QJsonObject OvRemoteMediaLibraryTree::itemEntry(const OvMediaItemBase *item)
{
    return {{QStringLiteral("isGroup"), false},
            {QStringLiteral("type"), item->mediaType()},
            {QStringLiteral("name"), item->name()},
            {QStringLiteral("id"), item->record()->resourceid}};
}

QJsonObject OvRemoteMediaLibraryTree::groupEntry(const OvMediaGroup *group, const QJsonArray &content)
{
    return {{QStringLiteral("isGroup"), true}, {QStringLiteral("name"), group->name()}, {QStringLiteral("data"), content}};
}

QJsonObject OvRemoteMediaLibraryTree::libraryEntry(const OvMediaGroup *library, int reportedType, const QJsonArray &content)
{
    return {{QStringLiteral("MediaGroup"), library->name()},
            {QStringLiteral("MediaGrouptype"), reportedType},
            {QStringLiteral("data"), content}};
}

void OvRemoteMediaLibraryTree::saveTreeNodeResourcesByGroup(QJsonArray &entries, const OvMediaGroup *group)
{
    if (!group)
        return;
    for (OvMediaNode *child : group->children()) {
        if (child->kind() == ItemNode) {
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                entries.append(itemEntry(item));
            continue;
        }
        auto *sub = dynamic_cast<OvMediaGroup *>(child);
        if (!sub || !sub->isVisible())
            continue;
        QJsonArray content;
        saveTreeNodeResourcesByGroup(content, sub);
        entries.append(groupEntry(sub, content));
    }
}

QJsonArray OvRemoteMediaLibraryTree::groupEntries(const QList<OvMediaGroup *> &groups,
                                                  const std::function<QJsonArray(const OvMediaGroup *)> &contentOf)
{
    QJsonArray entries;
    for (const OvMediaGroup *group : groups)
        entries.append(groupEntry(group, contentOf(group)));
    return entries;
}

QJsonArray OvRemoteMediaLibraryTree::prePlanGroups(const OvMediaGroup *prePlanRoot)
{
    if (!prePlanRoot)
        return {};
    return groupEntries(prePlanRoot->childGroups(true), [](const OvMediaGroup *group) {
        QJsonArray content;
        for (const OvPrePlanMediaItem *prePlan : prePlansBelow(group)) {
            QJsonObject entry = itemEntry(prePlan);
            entry.insert(QStringLiteral("isInsert"), false);
            content.append(entry);
        }
        return content;
    });
}

// The program library's pre-plans are listed under the sub-group that
// bears their own group's name.
QJsonArray OvRemoteMediaLibraryTree::programGroups(const OvMediaGroup *programRoot)
{
    if (!programRoot)
        return {};
    const QList<OvPrePlanMediaItem *> prePlans = prePlansBelow(programRoot);
    return groupEntries(programRoot->childGroups(false), [&prePlans](const OvMediaGroup *group) {
        QJsonArray content;
        for (const OvPrePlanMediaItem *prePlan : prePlans) {
            auto *parent = dynamic_cast<OvMediaGroup *>(prePlan->parent());
            if (!parent || parent->name() != group->name())
                continue;
            QJsonObject entry = itemEntry(prePlan);
            entry.insert(QStringLiteral("type"), prePlanType);
            entry.insert(QStringLiteral("isInsert"), prePlan->invokeType() == insertInvokeType);
            content.append(entry);
        }
        return content;
    });
}

QJsonArray OvRemoteMediaLibraryTree::mediaLibs(const OvMediaLibraryManager *library)
{
    QJsonArray libraries;
    if (!library)
        return libraries;
    for (const OvMediaGroup *group : library->topGroups()) {
        const int type = group->groupType();
        if (isOrdinaryLibrary(type)) {
            QJsonArray content;
            saveTreeNodeResourcesByGroup(content, group);
            libraries.append(libraryEntry(group, type, content));
        } else if (type == treePrePlanLibrary) {
            libraries.append(libraryEntry(group, treePrePlanLibrary, prePlanGroups(library->groupOfType(treePrePlanLibrary))));
        } else if (type == treeProgramLibrary) {
            libraries.append(libraryEntry(group, treePrePlanLibrary, programGroups(library->groupOfType(treeProgramLibrary))));
        }
    }
    return libraries;
}

#include "remote/websocket/OvRemoteMediaLibraryTree.h"

#include "remote/websocket/OvRemoteLibraryJsonSink.h"
#include "remote/websocket/OvRemoteLibraryTextSink.h"
#include "remote/websocket/OvRemoteReply.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/st_MediaInfoStru.h"

namespace medialibrarytree_detail {
enum NodeKind { ItemNode = 0, GroupNode = 1 };
constexpr int treePrePlanLibrary = OvMediaLibraryManager::prePlansGroupType;
constexpr int treeProgramLibrary = OvMediaLibraryManager::programsGroupType;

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

void OvRemoteMediaLibraryTree::item(const OvMediaItemBase *entry, OvRemoteLibraryTreeSink &sink,
                                    OvRemoteLibraryTreeSink::Insert insert)
{
    sink.item(entry->record()->resourceid, entry->name(), entry->mediaType(), insert);
}

void OvRemoteMediaLibraryTree::walkChildren(const OvMediaGroup *group, OvRemoteLibraryTreeSink &sink)
{
    for (OvMediaNode *child : group->children()) {
        if (child->kind() == ItemNode) {
            if (auto *entry = dynamic_cast<OvMediaItemBase *>(child))
                item(entry, sink);
            continue;
        }
        auto *sub = dynamic_cast<OvMediaGroup *>(child);
        if (!sub || !sub->isVisible())
            continue;
        sink.beginGroup(sub->name());
        walkChildren(sub, sink);
        sink.endGroup();
    }
}

void OvRemoteMediaLibraryTree::saveTreeNodeResourcesByGroup(QJsonArray &entries, const OvMediaGroup *group)
{
    if (!group)
        return;
    OvRemoteLibraryJsonSink sink;
    sink.beginLibrary(QString(), 0);
    walkChildren(group, sink);
    sink.endLibrary();
    for (const QJsonValue &entry : sink.libraries().at(0).toObject().value(QStringLiteral("data")).toArray())
        entries.append(entry);
}

void OvRemoteMediaLibraryTree::prePlanGroups(const OvMediaGroup *prePlanRoot, OvRemoteLibraryTreeSink &sink)
{
    if (!prePlanRoot)
        return;
    for (const OvMediaGroup *group : prePlanRoot->childGroups(true)) {
        sink.beginGroup(group->name());
        for (const OvPrePlanMediaItem *prePlan : prePlansBelow(group))
            item(prePlan, sink, OvRemoteLibraryTreeSink::NotInsert);
        sink.endGroup();
    }
}

// The program library's pre-plans are listed under the sub-group that
// bears their own group's name.
void OvRemoteMediaLibraryTree::programGroups(const OvMediaGroup *programRoot, OvRemoteLibraryTreeSink &sink)
{
    if (!programRoot)
        return;
    const QList<OvPrePlanMediaItem *> prePlans = prePlansBelow(programRoot);
    for (const OvMediaGroup *group : programRoot->childGroups(false)) {
        sink.beginGroup(group->name());
        for (const OvPrePlanMediaItem *prePlan : prePlans) {
            auto *parent = dynamic_cast<OvMediaGroup *>(prePlan->parent());
            if (!parent || parent->name() != group->name())
                continue;
            sink.item(prePlan->record()->resourceid, prePlan->name(), prePlanType,
                      prePlan->invokeType() == insertInvokeType ? OvRemoteLibraryTreeSink::IsInsert
                                                                : OvRemoteLibraryTreeSink::NotInsert);
        }
        sink.endGroup();
    }
}

void OvRemoteMediaLibraryTree::walk(const OvMediaLibraryManager *library, OvRemoteLibraryTreeSink &sink)
{
    if (!library)
        return;
    for (const OvMediaGroup *group : library->topGroups()) {
        const int type = group->groupType();
        if (isOrdinaryLibrary(type)) {
            sink.beginLibrary(group->name(), type);
            walkChildren(group, sink);
        } else if (type == treePrePlanLibrary) {
            sink.beginLibrary(group->name(), treePrePlanLibrary);
            prePlanGroups(library->groupOfType(treePrePlanLibrary), sink);
        } else if (type == treeProgramLibrary) {
            sink.beginLibrary(group->name(), treePrePlanLibrary);
            programGroups(library->groupOfType(treeProgramLibrary), sink);
        } else {
            continue;
        }
        sink.endLibrary();
    }
}

QJsonArray OvRemoteMediaLibraryTree::mediaLibs(const OvMediaLibraryManager *library)
{
    OvRemoteLibraryJsonSink sink;
    walk(library, sink);
    return sink.libraries();
}

QString OvRemoteMediaLibraryTree::mediaLibsReply(const OvMediaLibraryManager *library, const QString &identificationID)
{
    OvRemoteLibraryTextSink sink;
    walk(library, sink);
    if (sink.libraryCount() == 0)
        return OvRemoteReply(QStringLiteral("OrvaneMsg_GetMediaLibs"), identificationID).code(1).text();
    return QString::fromUtf8(sink.reply(identificationID));
}

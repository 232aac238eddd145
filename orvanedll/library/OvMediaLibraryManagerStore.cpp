// The libraries of a project as packs: written when the project is saved,
// read when it opens (fresh) or when a master station's project is applied
// (merge). Reading changes this station only; nothing is relayed or undoable.
#include "library/OvMediaLibraryManager.h"

#include "library/OvKvPictures.h"
#include "library/OvLibraryLog.h"
#include "library/OvMediaKinds.h"
#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvPlayListMediaItem.h"
#include "media/st_MediaInfoStru.h"
#include "media/st_PlayListParam.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <typeinfo>

namespace {

// Groups of these types are written by their own library packs (or never).
constexpr int notInMediaLibs = 0x35C;
const QString noneGuid = QStringLiteral("{nullptr_guid}");
const QString chineseMainKv = QStringLiteral("主KV");

bool writtenInMediaLibs(int groupType)
{
    return groupType & ~notInMediaLibs;
}

// Whether an element of `type` reads into the item's record: the kinds of
// one record (a video and a picture file, say) take each other's elements.
bool takesElementOfType(const OvMediaItemBase &item, int type)
{
    const std::shared_ptr<st_MediaInfoStru> own = item.record();
    const std::shared_ptr<st_MediaInfoStru> made = OvMediaTypeRegistry::instance()->emptyRecord(type);
    // Plain pointers: typeid evaluates its operand, and a call in it is
    // taken for a side effect.
    const st_MediaInfoStru *ownRecord = own.get();
    const st_MediaInfoStru *madeRecord = made.get();
    return ownRecord && typeid(*ownRecord) == (madeRecord ? typeid(*madeRecord) : typeid(st_MediaInfoStru));
}

QString guidOf(const OvDataPack &element)
{
    const QString guid = element.value(QStringLiteral("guid")).toString();
    return guid.isEmpty() ? createGuid() : guid;
}

// Values read from XML come back as text.
bool flagOf(const OvDataPack &element, const QString &key, bool fallback)
{
    const QVariant value = element.value(key);
    if (!value.isValid())
        return fallback;
    if (value.type() == QVariant::String)
        return value.toString() == QStringLiteral("true") || value.toString() == QStringLiteral("1");
    return value.toBool();
}

bool englishInterface()
{
    const QVariant language = OvConfiger::instance()->value(QStringLiteral("Language"));
    const QString text = language.toString();
    return text == QStringLiteral("1") || text.startsWith(QStringLiteral("en"));
}

// The first group of a pre-plan or program library is the main KV group in
// the interface language.
void applyMainKvName(QStringList &names, const QString &chineseForm)
{
    if (names.isEmpty() || !OvMediaLibraryManager::library()->hasMainKvGroup())
        return;
    if (englishInterface()) {
        if (names.first() == chineseMainKv)
            names.first() = QStringLiteral("KV");
    } else if (names.first() == QStringLiteral("KV")) {
        names.first() = chineseForm;
    }
}

QStringList elementNames(const OvDataPack &pack)
{
    QStringList names;
    for (const OvDataPack &element : pack.children())
        names.append(element.value(QStringLiteral("name")).toString());
    return names;
}

template <class T>
QList<T *> nodesBelow(OvMediaGroup *group)
{
    return group ? group->findChildren<T>({}, true) : QList<T *>();
}

} // namespace

bool OvMediaLibraryManager::moveNode(OvMediaNode *node, OvMediaNode *parent, const std::function<int()> &index,
                                     bool notify)
{
    for (const OvMediaNode *step = parent; step; step = step->parent()) {
        if (step == node) {
            qCWarning(lcLibrary, "%s is not moved into its own subtree", qUtf8Printable(node->safeId()));
            return false;
        }
    }
    if (!parent)
        return false;
    if (node->parent())
        node->parent()->removeChild(node, notify);
    parent->addChild(node, index(), notify);
    return true;
}

OvDataPack OvMediaLibraryManager::mediaLibsPack() const
{
    OvDataPack pack;
    pack.setName(QStringLiteral("Medialibs"));
    for (OvMediaGroup *group : topGroups()) {
        if (!writtenInMediaLibs(group->groupType()))
            continue;
        OvDataPack element;
        group->toPack(element);
        pack.appendChild(element);
    }
    return pack;
}

OvDataPack OvMediaLibraryManager::groupedLibPack(const QString &packName, int groupType,
                                                 const QString &groupElement) const
{
    OvDataPack pack;
    pack.setName(packName);
    OvMediaGroup *library = groupOfType(groupType);
    if (!library)
        return pack;
    for (OvMediaGroup *group : library->childGroups(false)) {
        OvDataPack element;
        element.setName(groupElement);
        element.setValue(QStringLiteral("name"), group->name());
        element.setValue(QStringLiteral("guid"), group->safeId());
        element.setValue(QStringLiteral("visible"), group->isVisible());
        if (groupType == prePlansGroupType)
            element.setValue(QStringLiteral("selected"), activeGroup() == group);
        for (OvMediaNode *child : group->children()) {
            auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(child);
            if (!prePlan)
                continue;
            OvDataPack prePlanElement;
            prePlan->toPack(prePlanElement);
            element.appendChild(prePlanElement);
        }
        pack.appendChild(element);
    }
    return pack;
}

OvDataPack OvMediaLibraryManager::prePlanLibPack() const
{
    return groupedLibPack(QStringLiteral("PrePlanLib"), prePlansGroupType, QStringLiteral("prePlanGroup"));
}

OvDataPack OvMediaLibraryManager::programLibPack() const
{
    return groupedLibPack(QStringLiteral("ProgramLib"), programsGroupType, QStringLiteral("programGroup"));
}

OvDataPack OvMediaLibraryManager::subProgramLibPack() const
{
    return groupedLibPack(QStringLiteral("SubProgramLib"), subProgramsGroupType, QStringLiteral("SubProgramGroup"));
}

OvDataPack OvMediaLibraryManager::tmpLibPack() const
{
    OvDataPack pack;
    pack.setName(QStringLiteral("TmpLib"));
    OvMediaGroup *temporary = groupOfType(temporaryGroupType);
    if (!temporary)
        return pack;
    for (OvMediaNode *child : temporary->children()) {
        auto *item = dynamic_cast<OvMediaItemBase *>(child);
        if (!item)
            continue;
        // A temporary pre-plan lives while a program opened from it plays or
        // stands on a stage (the stages' default programs): the project
        // opens those programs again from it.
        auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(item);
        if (prePlan && !prePlan->isUsing() && prePlan->programs(false).isEmpty())
            continue;
        OvDataPack element;
        item->toPack(element);
        pack.appendChild(element);
    }
    return pack;
}

void OvMediaLibraryManager::loadMediaLibs(const OvDataPack &pack, bool merge, OvMediaNode *parent)
{
    if (!parent)
        parent = m_root.get();
    // Cached pre-plans hold cores of the media the load may replace.
    OvPrePlanCacher::instance()->clearCache();
    QList<OvMediaItemBase *> existing;
    if (merge) {
        existing = nodesBelow<OvMediaItemBase>(groupOfType(mediaGroupType));
        existing += nodesBelow<OvMediaItemBase>(groupOfType(playListsGroupType));
    }
    LoadSeen seen;
    beginBatch();
    loadGroupTree(pack, merge, seen, parent);
    fillPlayLists(seen);
    if (merge)
        removeUnseen(existing, seen);
    endBatch();
}

void OvMediaLibraryManager::loadGroupTree(const OvDataPack &element, bool merge, LoadSeen &seen,
                                          OvMediaNode *parent)
{
    for (const OvDataPack &child : element.children()) {
        const QString kind = child.name();
        if (kind == QStringLiteral("MediaGroup") || kind == QStringLiteral("group")) {
            const bool top = kind == QStringLiteral("MediaGroup");
            const QString guid = guidOf(child);
            const QString name = child.value(QStringLiteral("name")).toString();
            OvMediaGroup *group = merge ? OvSafeObject::castGet<OvMediaGroup>(guid) : nullptr;
            if (group) {
                // Nested groups follow the master's order; libraries stay.
                if (!top)
                    moveNode(group, parent, [] { return -1; });
                group->setName(name);
            } else {
                auto *parentGroup = dynamic_cast<OvMediaGroup *>(parent);
                const int type = top ? child.value(QStringLiteral("type")).toInt()
                                     : (parentGroup ? parentGroup->groupType() : mediaGroupType);
                if (top && !writtenInMediaLibs(type) && !OvSafeObject::castGet<OvSafeObject>(guid)) {
                    qCWarning(lcLibrary, "library %s of type %d is skipped: the media libraries hold no such library",
                              qUtf8Printable(guid), type);
                    continue;
                }
                group = top ? createGroup(guid, name, type, parent, -1, false, true)
                            : createGroup(guid, name, type, parent, -1, flagOf(child, QStringLiteral("unfold"), false),
                                          flagOf(child, QStringLiteral("visible"), false));
            }
            if (!group) {
                qCWarning(lcLibrary, "group %s of the library is skipped: its id names another object",
                          qUtf8Printable(guid));
                continue;
            }
            // What the media libraries never write is not filled from them:
            // it would be lost on the next save.
            if (top && !writtenInMediaLibs(group->groupType())) {
                qCWarning(lcLibrary, "library %s is skipped: it is not one of the media libraries",
                          qUtf8Printable(guid));
                continue;
            }
            seen.groups.insert(group);
            loadGroupTree(child, merge, seen, group);
        } else if (kind == QStringLiteral("file")) {
            loadFileElement(child, merge, seen, parent);
        } else if (kind == QStringLiteral("playlist")) {
            loadPlayListElement(child, merge, seen, parent);
        }
    }
}

void OvMediaLibraryManager::loadFileElement(const OvDataPack &element, bool merge, LoadSeen &seen,
                                            OvMediaNode *parent)
{
    const QString id = element.value(QStringLiteral("resourceid")).toString();
    OvMediaItemBase *item = merge ? itemById(id) : nullptr;
    const int type = element.value(QStringLiteral("type")).toInt();
    if (item && !takesElementOfType(*item, type)) {
        // Read into this item, another kind's element would overwrite its
        // record (a clock made a browser's); the item stays as it is.
        qCWarning(lcLibrary, "media item %s is not of type 0x%x; its element is skipped", qUtf8Printable(id),
                  unsigned(type));
        seen.items.insert(item);
        return;
    }
    if (item) {
        item->updateFromPack(element);
        moveNode(item, parent, [] { return -1; });
    } else {
        item = createItemFromPack(dynamic_cast<OvMediaGroup *>(parent), element);
    }
    if (!item)
        return;
    seen.items.insert(item);
    // A KV picture read back goes again once nothing uses it.
    if (item->parent() && item->parent()->safeId() == OvKvPictures::groupId)
        OvKvPictures::installIdleAction(item, item->path());
}

void OvMediaLibraryManager::loadPlayListElement(const OvDataPack &element, bool merge, LoadSeen &seen,
                                                OvMediaNode *parent)
{
    st_PlayListParam record;
    record.unpack(element);
    auto *existing = merge ? dynamic_cast<OvPlayListMediaItem *>(itemById(record.resourceid)) : nullptr;
    // A merge and a fresh load put a play list in the same place, so that
    // what one writes the other reads back where it was.
    OvMediaGroup *playLists = playListHome(parent);
    if (existing) {
        if (playLists)
            moveNode(existing, playLists, [] { return -1; });
        seen.items.insert(existing);
        seen.playListEntries.append({existing, record, true});
        return;
    }
    const QString id = record.resourceid.isEmpty() || record.resourceid == noneGuid ? createGuid() : record.resourceid;
    if (OvSafeObject::castGet<OvSafeObject>(id)) {
        qCWarning(lcLibrary, "play list %s is already in the library; the element is skipped", qUtf8Printable(id));
        return;
    }
    std::shared_ptr<OvMediaItemBase> list(OvPlayListMediaItem::create(nullptr, id, record.name, {}));
    auto *playList = static_cast<OvPlayListMediaItem *>(list.get());
    playList->setMatchingSystemTime(record.matchingSystemTime);
    // The saved size stands; the entries fill it only when it is unknown.
    if (record.width > 0 && record.height > 0) {
        list->record()->width = record.width;
        list->record()->height = record.height;
    }
    if (playLists)
        playLists->addChild(list.get(), -1, true);
    if (!addItem(nullptr, list))
        return;
    seen.items.insert(playList);
    seen.playListEntries.append({playList, record, false});
}

OvMediaGroup *OvMediaLibraryManager::playListHome(OvMediaNode *parent) const
{
    auto *group = dynamic_cast<OvMediaGroup *>(parent);
    return group && group->groupType() == playListsGroupType ? group : groupOfType(playListsGroupType);
}

void OvMediaLibraryManager::fillPlayLists(const LoadSeen &seen)
{
    // Entries whose media are missing are made in the media library first.
    QStringList paths, guids;
    for (const auto &pending : seen.playListEntries) {
        for (const st_PlayListParam::_PlayItemInfo &entry : pending.record.entries) {
            if (!itemById(entry.resourceid) && !entry.path.isEmpty() && !guids.contains(entry.resourceid)) {
                paths.append(entry.path);
                guids.append(entry.resourceid);
            }
        }
    }
    if (!paths.isEmpty())
        addFiles(groupOfType(mediaGroupType), paths, guids, -1);
    for (const auto &pending : seen.playListEntries) {
        OvPlayListMediaItem *playList = pending.playList;
        if (!isAlive(playList))
            continue;
        if (pending.merged) {
            playList->applyParam(pending.record);
            continue;
        }
        for (const st_PlayListParam::_PlayItemInfo &entry : pending.record.entries)
            playList->addEntry(entry);
    }
}

void OvMediaLibraryManager::removeUnseen(const QList<OvMediaItemBase *> &existing, const LoadSeen &seen)
{
    // Play lists go first: they are users of the other items.
    QList<QString> doomed;
    for (OvMediaItemBase *item : existing) {
        // Split parts are written inside their source and stay with it.
        if (seen.items.contains(item) || seen.items.contains(item->splitParent()))
            continue;
        if (item->mediaType() == MT_PlayList)
            doomed.prepend(item->safeId());
        else
            doomed.append(item->safeId());
    }
    for (const QString &guid : doomed) {
        std::shared_ptr<OvMediaItemBase> item = itemHandle(guid);
        if (!item)
            continue;
        detachUsers(item.get());
        if (!removeItem(item.get()))
            qCWarning(lcLibrary, "media item %s stays: it still holds core objects", qUtf8Printable(guid));
    }
    QList<OvMediaGroup *> groups;
    for (OvMediaGroup *group : m_root->childGroups(true))
        if ((group->groupType() & (mediaGroupType | playListsGroupType)) && !seen.groups.contains(group))
            groups.append(group);
    // Deepest first, so that a removed group never takes a kept one along.
    for (auto group = groups.crbegin(); group != groups.crend(); ++group)
        if (isAlive(*group) && (*group)->parent() != m_root.get())
            removeNodeTree(*group);
}

void OvMediaLibraryManager::loadPrePlanLib(const OvDataPack &pack, bool merge)
{
    OvMediaGroup *library = groupOfType(prePlansGroupType);
    if (!library)
        return;
    QList<OvMediaNode *> existing = library->collectChildren(true);
    QStringList names = elementNames(pack);
    applyMainKvName(names, tr("主KV"));
    beginBatch();
    for (int i = 0; i < pack.childCount(); ++i) {
        const OvDataPack element = pack.childAt(i);
        const QString guid = guidOf(element);
        OvMediaGroup *group = OvSafeObject::castGet<OvMediaGroup>(guid);
        // A group of another library under the same id is not joined: its
        // pre-plans would be saved with that library and lost on loading it.
        if (group && group->parent() != library) {
            qCWarning(lcLibrary, "pre-plan group %s is skipped: its id names a group of another library",
                      qUtf8Printable(guid));
            continue;
        }
        if (group) {
            existing.removeAll(group);
            group->setName(names.at(i));
        } else {
            // A hidden group comes back hidden: the project keeps what the
            // operator saved.
            group = createGroup(guid, names.at(i), prePlansGroupType, library, library->childCount(), false,
                                flagOf(element, QStringLiteral("visible"), true));
        }
        if (!group) {
            qCWarning(lcLibrary, "pre-plan group %s is skipped: its id names another object", qUtf8Printable(guid));
            continue;
        }
        group->setSelected(flagOf(element, QStringLiteral("selected"), false));
        // The group selected when the project was saved is the active one
        // again, so that saving once more writes the same library.
        if (group->isSelected())
            setActiveGroup(group);
        if (merge)
            group->touch();
        group->setAcceptedTypes(library->acceptedTypes());
        const QVector<OvDataPack> prePlans = element.children();
        for (int position = 0; position < prePlans.size(); ++position) {
            const OvDataPack &prePlanElement = prePlans.at(position);
            auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(itemById(guidOf(prePlanElement)));
            if (prePlan) {
                prePlan->updateFromPack(prePlanElement);
                existing.removeAll(prePlan);
                moveNode(prePlan, group, [position] { return position; });
            } else {
                addPrePlanItem(group, prePlanElement);
            }
        }
    }
    // Pre-plans the pack no longer holds leave; their groups stay.
    for (OvMediaNode *node : existing) {
        if (!isAlive(node))
            continue;
        if (auto *item = dynamic_cast<OvMediaItemBase *>(node)) {
            detachUsers(item);
            if (!removeItem(item))
                qCWarning(lcLibrary, "pre-plan %s stays: it is still in use", qUtf8Printable(item->safeId()));
        }
    }
    if (merge)
        for (OvMediaGroup *group : library->childGroups(false))
            if (group->isTouched())
                group->releaseTouch();
    endBatch();
}

void OvMediaLibraryManager::loadGroupedLib(const OvDataPack &pack, int groupType)
{
    OvMediaGroup *library = groupOfType(groupType);
    if (!library)
        return;
    QStringList names = elementNames(pack);
    applyMainKvName(names, chineseMainKv);
    beginBatch();
    for (int i = 0; i < pack.childCount(); ++i) {
        const OvDataPack element = pack.childAt(i);
        QString guid = guidOf(element);
        // A folder whose id another group or item of the project bears would
        // take that one over (its pre-plans put into, say, the media
        // library): it comes back under an id of its own instead.
        OvSafeObject *taken = OvSafeObject::castGet<OvSafeObject>(guid);
        if (taken && !(dynamic_cast<OvMediaNode *>(taken) && dynamic_cast<OvMediaNode *>(taken)->parent() == library)) {
            qCWarning(lcLibrary, "program library folder %s takes a new id: another part of the project bears it",
                      qUtf8Printable(guid));
            guid = createGuid();
        }
        OvMediaGroup *group = createGroup(guid, names.at(i), groupType, library, library->childCount(), false,
                                          flagOf(element, QStringLiteral("visible"), true));
        if (!group)
            continue;
        group->setAcceptedTypes(library->acceptedTypes());
        for (const OvDataPack &prePlanElement : element.children())
            addPrePlanItem(group, prePlanElement);
    }
    endBatch();
}

void OvMediaLibraryManager::loadProgramLib(const OvDataPack &pack)
{
    loadGroupedLib(pack, programsGroupType);
}

void OvMediaLibraryManager::loadSubProgramLib(const OvDataPack &pack)
{
    loadGroupedLib(pack, subProgramsGroupType);
}

void OvMediaLibraryManager::loadTmpLib(const OvDataPack &pack)
{
    OvMediaGroup *temporary = groupOfType(temporaryGroupType);
    if (!temporary)
        return;
    for (const OvDataPack &element : pack.children()) {
        if (element.name() != QStringLiteral("PrePlan"))
            continue;
        const QString guid = element.value(QStringLiteral("guid"), noneGuid).toString();
        auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(itemById(guid));
        // A clone made here keeps its link too, so that it is written back
        // as it was read.
        if (!prePlan)
            prePlan = dynamic_cast<OvPrePlanMediaItem *>(addPrePlanItem(temporary, element));
        const QString source = element.value(QStringLiteral("cloneFrom"), noneGuid).toString();
        auto *sourcePrePlan = dynamic_cast<OvPrePlanMediaItem *>(itemById(source));
        if (prePlan && sourcePrePlan && !prePlan->setCloneSource(sourcePrePlan))
            qCWarning(lcLibrary, "pre-plan %s keeps no clone source: %s would close a loop", qUtf8Printable(guid),
                      qUtf8Printable(source));
    }
}

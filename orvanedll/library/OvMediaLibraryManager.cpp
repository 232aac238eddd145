#include "library/OvMediaLibraryManager.h"

#include "library/OvFileWatcher.h"
#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "library/OvMediaKinds.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaMessages.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "ovconfig/OvConfiger.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "safeobject/OvGuid.h"
#include "shell/OvShellCaptionState.h"
#include "w6/W6CardsManager.h"

#include "comlite/OvUsableProcessors.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

OvMediaLibraryManager::OvMediaLibraryManager()
    : m_root(std::make_unique<OvMediaGroup>(createGuid(), QStringLiteral("MediaRoot"), rootGroupType))
{
    for (int message : {int(OvMediaMessage::PictureOptChanged), int(OvLibraryMessage::RemoveItemById),
                        int(OvLibraryMessage::ProjectClosing), int(OvLibraryMessage::SettingsChanged)})
        OvMsgEngine::instance()->subscribe(this, message);
    // One processor stays with the main thread, which makes the items the
    // workers initialise: on a small machine one worker more only takes the
    // main thread's turns. Four at most, as before on any machine.
    constexpr int mostAtOnce = 4;
    m_workerCap = std::clamp(OvUsableProcessors() - 1, 1, mostAtOnce);
    m_jobs.setMaxThreadCount(mostWorkers);
    m_stallCheck.setSingleShot(true);
    m_stallCheck.setInterval(stalledWorkerMs);
    connect(&m_stallCheck, &QTimer::timeout, this, &OvMediaLibraryManager::checkStalledWorkers);
    keepJobTablesRoom();
    m_watcher = new OvFileWatcher(this);
    connect(m_watcher, &OvFileWatcher::fileChanged, this, &OvMediaLibraryManager::onMediaSystemFileChanged);
    // The split group's parts follow the W6 cards as they are learned.
    connect(W6CardsManager::instance(), &W6CardsManager::cardsChanged, this,
            &OvMediaLibraryManager::refreshSplitGroup);
    OvMediaManager::install(this);
    // The title bar's add-media entries follow the library last shown.
    OvShellCaptionState::shared().tabGroupType = [] {
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        OvMediaGroup *shown = library ? library->currentLibrary() : nullptr;
        return shown ? shown->groupType() : -1;
    };
}

int OvMediaLibraryManager::typeTraits(int mediaType) const
{
    return OvMediaKinds::typeTraits(mediaType);
}

OvMediaLibraryManager::~OvMediaLibraryManager()
{
    if (OvMediaManager::instance() == this)
        OvMediaManager::install(nullptr);
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    endWorkers(-1);
    // Handles leave their tables before they are dropped, so an item that
    // goes with its last handle finds the registries consistent.
    std::map<IOrvaneRenderObject *, CoreEntry> cores;
    {
        std::lock_guard<std::mutex> lock(m_coreMutex);
        cores.swap(m_cores);
    }
    ItemTable items;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        items.swap(m_items);
        m_itemsByPath.clear();
        m_itemsByFile.clear();
        m_backslashPaths = 0;
    }
    cores.clear();
    // Users (play lists, pre-plans) let their media go first: the handles
    // are dropped in no particular order.
    for (const ItemEntry &entry : qAsConst(items))
        entry.item->releaseAll();
    items.clear();
    // The groups belong to the manager; items left in them by their other
    // holders are only detached.
    const QList<OvMediaGroup *> groups = m_root->childGroups(true);
    for (auto group = groups.crbegin(); group != groups.crend(); ++group)
        delete *group;
    m_root.reset();
    // Handles of runs that ended after the last queued call.
    dropFinishedJobs();
}

OvMediaLibraryManager *OvMediaLibraryManager::library()
{
    return isInstalled() ? dynamic_cast<OvMediaLibraryManager *>(OvMediaManager::instance()) : nullptr;
}

bool OvMediaLibraryManager::addItem(OvMediaGroup *group, std::shared_ptr<OvMediaItemBase> item)
{
    if (!item) {
        qCWarning(lcLibrary, "no media item was made, nothing is added");
        return false;
    }
    const QString guid = item->safeId();
    QString file;
    if (guid.isEmpty() || !enterItem(guid, item, file)) {
        qCWarning(lcLibrary, "media item %s is already in the library or has no id", qUtf8Printable(guid));
        return false;
    }
    if (group)
        group->addChild(item.get(), -1, false);

    const int type = item->mediaType();
    if (type & ~MT_PrePlan)
        item->requestThumbnail();
    if (type & fileKindsMask)
        m_watcher->addFileWithKey(item->path(), file, type & MT_SequenceFrames);
    OvMsgEngine::instance()->sendPointer(OvMediaMessage::MediaItemAdded, item.get(), false);
    const bool eventsRan = letEventsRun(type);
    item->setInitState(IS_Initialising);
    if (type & (MT_SequenceFrames | MT_Effect | MT_Entrance))
        runJob(item.get());
    else
        queueAddedJob(std::move(item), eventsRan);
    return true;
}

bool OvMediaLibraryManager::letEventsRun(int type)
{
    // The interface stays live while many items come in; the event loop
    // runs now and then, not after every item: at once for an item added on
    // its own, every few milliseconds for items added in a loop, less often
    // in a batch.
    constexpr qint64 batchEventsEveryMs = 50;
    constexpr qint64 eventsEveryMs = 5;
    // A batch's items come microseconds apart: the clock is read for every
    // few of them, not for each.
    constexpr int batchItemsPerClockRead = 16;
    if (!(type & ~(MT_Effect | MT_Entrance)))
        return false;
    if (isBatching() && m_sinceEvents.isValid() && ++m_batchItemsUnclocked < batchItemsPerClockRead)
        return false;
    m_batchItemsUnclocked = 0;
    if (m_sinceEvents.isValid() && !m_sinceEvents.hasExpired(isBatching() ? batchEventsEveryMs : eventsEveryMs))
        return false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    m_sinceEvents.start();
    return true;
}

bool OvMediaLibraryManager::enterItem(const QString &guid, const std::shared_ptr<OvMediaItemBase> &item,
                                      QString &file)
{
    // The look-up that finds the GUID free is the one that takes it.
    std::lock_guard<std::mutex> lock(m_registryMutex);
    ItemEntry &entry = m_items[guid];
    if (entry.item)
        return false;
    entry.item = item;
    file = indexPath(guid, entry);
    return true;
}

OvMediaItemBase *OvMediaLibraryManager::itemById(const QString &id) const
{
    std::lock_guard<std::mutex> lock(m_registryMutex);
    // An item's resource id is its GUID (setSafeId keeps them equal).
    const auto found = m_items.constFind(id);
    if (found == m_items.cend())
        return nullptr;
    OvMediaItemBase *item = found->item.get();
    return item->record()->resourceid == id ? item : nullptr;
}

OvMediaItemBase *OvMediaLibraryManager::itemByPath(const QString &path) const
{
    std::lock_guard<std::mutex> lock(m_registryMutex);
    const auto found = m_itemsByPath.constFind(path);
    // The first match in GUID order.
    return found == m_itemsByPath.cend() || found->isEmpty() ? nullptr : found->first();
}

std::shared_ptr<OvMediaItemBase> OvMediaLibraryManager::itemHandle(const QString &guid) const
{
    std::lock_guard<std::mutex> lock(m_registryMutex);
    const auto found = m_items.constFind(guid);
    return found == m_items.cend() ? nullptr : found->item;
}

bool OvMediaLibraryManager::hasItemWithPath(const QString &path) const
{
    return !itemsWithPath(path).isEmpty();
}

QList<OvMediaItemBase *> OvMediaLibraryManager::itemsWithPath(const QString &path) const
{
    QString wanted = path;
    wanted.replace('\\', '/');
    std::lock_guard<std::mutex> lock(m_registryMutex);
    // Read in place: a path nobody plays yet (as every new one) copies nothing.
    const auto found = m_itemsByPath.constFind(wanted);
    QList<OvMediaItemBase *> items = found == m_itemsByPath.cend() ? QList<OvMediaItemBase *>() : found->values();
    if (m_backslashPaths == 0)
        return items;
    for (auto stored = m_itemsByPath.cbegin(); stored != m_itemsByPath.cend(); ++stored)
        if (stored.key().contains('\\') && QString(stored.key()).replace('\\', '/') == wanted)
            items += stored->values();
    return items;
}

int OvMediaLibraryManager::itemCount() const
{
    std::lock_guard<std::mutex> lock(m_registryMutex);
    return m_items.size();
}

bool OvMediaLibraryManager::isAlive(OvMediaNode *node) const
{
    // The pointer may name a node already deleted: the registry is asked by
    // address before the node itself is read.
    if (!node || !OvSafeObjectRegistry::instance()->isAlive(node))
        return false;
    return !node->safeId().isEmpty() && OvSafeObject::castGet<OvMediaNode>(node->safeId()) == node;
}

OvMediaGroup *OvMediaLibraryManager::activeGroup() const
{
    return isAlive(m_activeGroup) ? m_activeGroup.data() : nullptr;
}

OvMediaGroup *OvMediaLibraryManager::groupOfType(int groupType) const
{
    for (OvMediaGroup *group : topGroups())
        if (group->groupType() == groupType)
            return group;
    return nullptr;
}

OvMediaGroup *OvMediaLibraryManager::groupByName(const QString &name) const
{
    for (OvMediaGroup *group : topGroups())
        if (group->name() == name)
            return group;
    return nullptr;
}

QList<OvMediaGroup *> OvMediaLibraryManager::topGroups() const
{
    return m_root->childGroups(false);
}

QList<OvMediaItemBase *> OvMediaLibraryManager::itemsInGuidOrder() const
{
    QList<QPair<QString, OvMediaItemBase *>> byGuid;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        byGuid.reserve(m_items.size());
        for (auto item = m_items.cbegin(); item != m_items.cend(); ++item)
            byGuid.append({item.key(), item->item.get()});
    }
    std::sort(byGuid.begin(), byGuid.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<OvMediaItemBase *> items;
    items.reserve(byGuid.size());
    for (const auto &entry : byGuid)
        items.append(entry.second);
    return items;
}

QList<OvMediaItemBase *> OvMediaLibraryManager::itemsInTreeOrder() const
{
    QSet<OvMediaNode *> left;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        left.reserve(m_items.size());
        for (const ItemEntry &entry : m_items)
            left.insert(entry.item.get());
    }
    QList<OvMediaItemBase *> items;
    items.reserve(left.size());
    QList<OvMediaNode *> groups{m_root.get()};
    while (!groups.isEmpty()) {
        OvMediaNode *group = groups.takeLast();
        const QList<OvMediaNode *> &children = group->children();
        for (OvMediaNode *child : children)
            if (child->kind() == OvMediaNode::MediaItemNode && left.remove(child))
                items.append(static_cast<OvMediaItemBase *>(child));
        // Sub-groups are walked in their own order after their parent.
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            if ((*child)->kind() != OvMediaNode::MediaItemNode)
                groups.append(*child);
    }
    // Only the few items outside every group need the sort by guid.
    if (!left.isEmpty())
        for (OvMediaItemBase *item : itemsInGuidOrder())
            if (left.contains(item))
                items.append(item);
    return items;
}

QList<OvMediaItemBase *> OvMediaLibraryManager::mediaItemsOfType(int typeMask) const
{
    QList<OvMediaItemBase *> found;
    for (OvMediaItemBase *item : itemsInGuidOrder()) {
        if (!(item->mediaType() & typeMask))
            continue;
        auto *parent = dynamic_cast<OvMediaGroup *>(item->parent());
        if (parent && parent->groupType() == temporaryGroupType)
            continue;
        found.append(item);
    }
    return found;
}

QList<QPair<QString, OvMediaItemBase *>> OvMediaLibraryManager::prePlanGroups() const
{
    QList<QPair<QString, OvMediaItemBase *>> found;
    OvMediaGroup *library = groupOfType(prePlansGroupType);
    if (!library)
        return found;
    for (OvMediaGroup *group : library->childGroups(false))
        for (OvMediaNode *child : group->children()) {
            auto *item = dynamic_cast<OvMediaItemBase *>(child);
            if (item && item->mediaType() == MT_PrePlan)
                found.append({group->name() + '-' + item->name(), item});
        }
    return found;
}

bool OvMediaLibraryManager::hasMainKvGroup() const
{
    return OvSafeObject::castGet<OvMediaGroup>(OvMediaKinds::mainKvGroupId()) != nullptr;
}

int OvMediaLibraryManager::kvPicMode() const
{
    OvMediaGroup *group = activeGroup();
    if (!group || group->safeId() != OvMediaKinds::mainKvGroupId())
        return 0;
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_PIC_KV")) ? 2 : 1;
}

QString OvMediaLibraryManager::nextPlayListName() const
{
    const QString stem = tr("播放列表");
    QSet<QString> taken;
    if (OvMediaGroup *playLists = groupOfType(playListsGroupType))
        for (OvMediaNode *child : playLists->children())
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                taken.insert(item->name());
    for (int number = 1;; ++number) {
        const QString name = stem + QString::number(number);
        if (!taken.contains(name))
            return name;
    }
}

void OvMediaLibraryManager::beginBatch()
{
    if (m_batchDepth++ == 0)
        OvMsgEngine::instance()->sendSignal(OvLibraryMessage::BatchBegins, false);
}

void OvMediaLibraryManager::endBatch()
{
    m_batchDepth = qMax(0, m_batchDepth - 1);
    if (m_batchDepth > 0)
        return;
    handOverHeldJobs();
    OvMsgEngine::instance()->sendSignal(OvLibraryMessage::BatchEnds, false);
}

void OvMediaLibraryManager::customEvent(QEvent *event)
{
    event->accept();
    switch (int(event->type())) {
    case OvLibraryMessage::SettingsChanged:
        if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event))
            if (const auto *keys = message->valueAs<QStringList>())
                onSettingsChanged(*keys);
        return;
    case OvLibraryMessage::ProjectClosing:
        onProjectClosing();
        return;
    case OvMediaMessage::PictureOptChanged:
        if (const auto *message = dynamic_cast<OvDataEvent *>(event))
            onPictureOptChanged(static_cast<OvImageMediaItem *>(message->data()));
        return;
    case OvLibraryMessage::RemoveItemById:
        break;
    default:
        return;
    }
    QString guid;
    if (auto *any = dynamic_cast<OvAnyDataEvent *>(event)) {
        if (const QString *text = any->valueAs<QString>())
            guid = *text;
    } else if (auto *text = dynamic_cast<OvStringDataEvent *>(event)) {
        guid = QString::fromUtf8(text->text());
    }
    if (guid.isEmpty())
        return;
    if (auto *item = OvSafeObject::castGet<OvMediaItemBase>(guid)) {
        if (!deleteItem(item))
            qCWarning(lcLibrary, "media item %s could not be deleted on request", qUtf8Printable(guid));
    }
}

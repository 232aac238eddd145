// The media manager's side of the media files: the index of items by path,
// the watch of their files and the new states of items whose file vanished
// or came back.
#include "library/OvMediaLibraryManager.h"

#include "library/OvFileWatcher.h"
#include "library/OvLibraryLog.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/OvProjectImages.h"

#include "media/OvMediaItemBase.h"

#include "containers/OvHashRoom.h"
#include "filepath/OvFilePath.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

template <class Index>
void addToIndex(Index &index, const QString &key, const QString &guid, OvMediaItemBase *item)
{
    if (key.isEmpty())
        return;
    index[key].insert(guid, item);
}

template <class Index>
void dropFromIndex(Index &index, const QString &key, const QString &guid)
{
    auto entry = index.find(key);
    if (entry == index.end())
        return;
    entry->remove(guid);
    if (entry->isEmpty())
        index.erase(entry);
}

} // namespace

QString OvMediaLibraryManager::fileKey(const QString &path)
{
    return path.isEmpty() ? QString() : OvFilePath::cleanAbsolute(path);
}

QString OvMediaLibraryManager::indexPath(const QString &guid, ItemEntry &entry)
{
    OvMediaItemBase *item = entry.item.get();
    const QString path = item->path();
    entry.indexedPath = path;
    addToIndex(m_itemsByPath, path, guid, item);
    QString file = fileKey(path);
    if (file != path)
        addToIndex(m_itemsByFile, file, guid, item);
    if (path.contains('\\'))
        ++m_backslashPaths;
    return file;
}

void OvMediaLibraryManager::reserveItems(int more)
{
    // A few items grow the tables as they come; making room is worth its
    // locks only for many.
    constexpr int fewItems = 32;
    if (more < fewItems)
        return;
    OvSafeObjectRegistry::instance()->reserve(more);
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        OvHashRoom::makeRoom(m_items, more);
        OvHashRoom::makeRoom(m_itemsByPath, more);
        OvHashRoom::makeRoom(m_itemsByFile, more);
    }
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        OvHashRoom::makeRoom(m_queuedJobs, more);
    }
    m_watcher->reserve(more);
}

void OvMediaLibraryManager::unindexPath(const QString &guid, const ItemEntry &entry)
{
    const QString &path = entry.indexedPath;
    dropFromIndex(m_itemsByPath, path, guid);
    const QString file = fileKey(path);
    if (file != path)
        dropFromIndex(m_itemsByFile, file, guid);
    if (path.contains('\\'))
        --m_backslashPaths;
}

void OvMediaLibraryManager::itemPathChanged(OvMediaItemBase *item, const QString &oldPath)
{
    if (!item)
        return;
    const QString guid = item->safeId();
    QString file;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        const auto entry = m_items.find(guid);
        if (entry == m_items.end() || entry->item.get() != item)
            return;
        unindexPath(guid, *entry);
        file = indexPath(guid, *entry);
    }
    const int type = item->mediaType();
    if (!(type & fileKindsMask))
        return;
    m_watcher->removeFile(oldPath);
    m_watcher->addFileWithKey(item->path(), file, type & MT_SequenceFrames);
}

void OvMediaLibraryManager::watchFile(const QString &path)
{
    m_watcher->addFile(path, false);
}

void OvMediaLibraryManager::watchDirectory(const QString &path)
{
    m_watcher->watchDirectory(path);
}

void OvMediaLibraryManager::unwatchFile(const QString &path)
{
    m_watcher->removeFile(path);
}

void OvMediaLibraryManager::rescanFile(const QString &path)
{
    m_watcher->rescan(path);
}

void OvMediaLibraryManager::directoryChanged(const QString &path, bool)
{
    m_watcher->slotDirectoryChanged(path);
}

void OvMediaLibraryManager::onMediaSystemFileChanged(const QString &path, bool exists)
{
    QList<std::shared_ptr<OvMediaItemBase>> items;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        // The watcher reports clean absolute paths, the index's own form.
        QStringList guids = guidsOfFile(path);
        if (guids.isEmpty())
            guids = guidsOfFile(fileKey(path));
        for (const QString &guid : guids)
            if (std::shared_ptr<OvMediaItemBase> item = m_items.value(guid).item)
                items.append(item);
        // An optimised copy is known to the picture that plays it.
        if (std::shared_ptr<OvMediaItemBase> item = m_items.value(m_watchedCopies.value(path)).item)
            if (!items.contains(item))
                items.append(item);
    }
    for (const std::shared_ptr<OvMediaItemBase> &item : items)
        applyFileState(item.get(), path, exists);
}

QStringList OvMediaLibraryManager::guidsOfFile(const QString &file) const
{
    // Items stored under another form of the path, and those stored under
    // the file key itself, which only the path index holds; in GUID order.
    const auto other = m_itemsByFile.constFind(file);
    QStringList guids = other == m_itemsByFile.cend() ? QStringList() : other->keys();
    if (fileKey(file) == file) {
        const auto same = m_itemsByPath.constFind(file);
        if (same != m_itemsByPath.cend()) {
            guids += same->keys();
            std::sort(guids.begin(), guids.end());
        }
    }
    return guids;
}

void OvMediaLibraryManager::applyFileState(OvMediaItemBase *item, const QString &path, bool exists)
{
    const int state = exists ? SS_Present : SS_Missing;
    const int type = item->mediaType();
    if (type & MT_Picture) {
        applyPictureFileState(item, path, exists);
    } else if (type & (MT_Video | MT_Audio)) {
        item->setSourceState(state);
        if (exists) {
            item->setInitState(IS_Initialising);
            startJob(item);
            item->requestThumbnail();
        }
    } else if (type & officeKindsMask & fileKindsMask) {
        // A vanished document keeps playing what it loaded; it is marked
        // present and loaded again when it returns.
        if (exists) {
            item->setSourceState(SS_Present);
            item->setInitState(IS_Initialising);
            startJob(item);
        }
    } else if (type & MT_SequenceFrames) {
        item->setSourceState(state);
        if (exists)
            runJob(item);
    } else {
        return;
    }
    qCDebug(lcLibrary, "media item %s: file %s", qUtf8Printable(item->safeId()), exists ? "present" : "missing");
    item->retellInitState();
}

QPixmap OvMediaLibraryManager::projectPicture(const QString &guid) const
{
    const OvProjectImages *project = OvProjectImages::instance();
    return project ? project->projectImage(guid) : QPixmap();
}

void OvMediaLibraryManager::keepProjectPicture(const QString &guid, const QPixmap &picture)
{
    if (OvProjectImages *project = OvProjectImages::instance())
        project->setProjectImage(guid, picture);
    else
        qCDebug(lcLibrary) << "picture of" << guid << "not kept: no project is open";
}

void OvMediaLibraryManager::refreshPrePlanEntries(OvMediaItemBase *prePlan, OvMediaItemBase *media)
{
    if (auto *plan = dynamic_cast<OvPrePlanMediaItem *>(prePlan)) {
        plan->setPlayTimeOfMedia(media);
        plan->setNameOfMedia(media);
    }
}

void OvMediaLibraryManager::refreshPrePlanFileSizes(OvMediaItemBase *media)
{
    for (OvMediaItemBase *item : mediaItemsOfType(MT_PrePlan))
        if (auto *plan = dynamic_cast<OvPrePlanMediaItem *>(item))
            plan->setSizeOfMedia(media);
}

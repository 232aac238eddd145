// The media manager's side of the media files: the index of items by path,
// the watch of their files and the new states of items whose file vanished
// or came back.
#include "library/OvMediaLibraryManager.h"

#include "library/OvFileWatcher.h"
#include "library/OvLibraryLog.h"

#include "media/OvMediaItemBase.h"

#include <QDir>
#include <QFileInfo>

QString OvMediaLibraryManager::pathKey(const QString &path)
{
    // The watcher reports clean absolute paths; the index uses the same form.
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void OvMediaLibraryManager::indexPath(const QString &path, const QString &guid)
{
    const QString key = pathKey(path);
    m_indexedPaths.insert(guid, key);
    if (!key.isEmpty())
        m_itemsByPath[key].insert(guid);
}

void OvMediaLibraryManager::unindexPath(const QString &key, const QString &guid)
{
    m_indexedPaths.remove(guid);
    auto entry = m_itemsByPath.find(key);
    if (entry == m_itemsByPath.end())
        return;
    entry->remove(guid);
    if (entry->isEmpty())
        m_itemsByPath.erase(entry);
}

void OvMediaLibraryManager::itemPathChanged(OvMediaItemBase *item, const QString &oldPath)
{
    if (!item)
        return;
    const QString guid = item->safeId();
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        if (m_items.value(guid).get() != item)
            return;
        unindexPath(m_indexedPaths.value(guid), guid);
        indexPath(item->path(), guid);
    }
    const int type = item->mediaType();
    if (!(type & fileKindsMask))
        return;
    m_watcher->removeFile(oldPath);
    m_watcher->addFile(item->path(), type & MT_SequenceFrames);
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
        for (const QString &guid : m_itemsByPath.value(pathKey(path)))
            if (std::shared_ptr<OvMediaItemBase> item = m_items.value(guid))
                items.append(item);
    }
    for (const std::shared_ptr<OvMediaItemBase> &item : items)
        applyFileState(item.get(), exists);
}

void OvMediaLibraryManager::applyFileState(OvMediaItemBase *item, bool exists)
{
    const int state = exists ? SS_Present : SS_Missing;
    const int type = item->mediaType();
    if (type & MT_Picture) {
        if (exists) {
            item->setSourceState(SS_Present);
            item->setInitState(IS_Ready);
        } else {
            item->setSourceState(SS_Missing);
        }
        item->requestThumbnail();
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
    QList<OvCoreMediaUser *> told = item->users();
    for (OvCoreMediaUser *user : item->allCoreUsers())
        if (!told.contains(user))
            told.append(user);
    for (OvCoreMediaUser *user : told) {
        int initState = item->initState();
        user->onInitStateChanged(item, initState);
    }
}

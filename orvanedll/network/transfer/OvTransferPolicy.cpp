#include "network/transfer/OvTransferPolicy.h"

#include "md5cache/OvMD5CacheManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

qint64 OvTransferPolicy::volumeFreeBytes(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QStorageInfo volume(existing);
    if (!volume.isValid() || !volume.isReady())
        return -1;
    return volume.bytesAvailable();
}

OvTransferPolicy OvTransferPolicy::station(std::function<bool(const OvRequestConnection &sender)> acceptsSender)
{
    OvTransferPolicy policy;
    policy.describe = [](const QString &path, OvMD5CacheEntry &entry) {
        return OvMD5CacheManager::instance()->updateEntry(path, entry);
    };
    // A peer names a path of its own; what arrives lands in the media cache
    // under its digest. Were it received where the cache already finds that
    // content (any path the peer cares to name whose file matches), a file
    // of the user's would be replaced by one with another owner and mode.
    policy.localPath = [](const QString &, const OvMD5CacheEntry &entry) {
        return OvMD5CacheManager::instance()->receivePath(entry.md5, entry.suffix);
    };
    policy.freeBytes = &OvTransferPolicy::volumeFreeBytes;
    policy.acceptsSender = std::move(acceptsSender);
    return policy;
}

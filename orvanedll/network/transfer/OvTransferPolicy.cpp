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
    policy.localPath = [](const QString &path, const OvMD5CacheEntry &entry) {
        return OvMD5CacheManager::instance()->cachedFile(path, entry.md5, entry.suffix);
    };
    policy.freeBytes = &OvTransferPolicy::volumeFreeBytes;
    policy.acceptsSender = std::move(acceptsSender);
    return policy;
}

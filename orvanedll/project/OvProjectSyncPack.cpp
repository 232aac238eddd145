#include "project/OvProjectSyncPack.h"

#include "project/OvProject.h"
#include "project/OvProjectFile.h"

#include "datapack/PackSeeker.h"
#include "md5cache/OvMD5CacheManager.h"
#include "safeobject/OvGuid.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kLoopbackAddress = QStringLiteral("127.0.0.1");

QString withSlashes(const QString &path)
{
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool liesInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(base);
}

} // namespace

OvDataPack OvProjectSyncPack::build(const OvDataPack &root, const QMap<QString, QPixmap> &pictures,
                                    const OvDataPack &prePlanCaches)
{
    OvDataPack pack;
    OvDataPack project = root;
    project.setRuntimeValue(QStringLiteral("syncid"), createGuid());
    pack.appendChild(project);
    pack.appendChild(packImages(pictures));
    pack.appendChild(prePlanCaches.isValid() ? prePlanCaches : OvDataPack());
    return pack;
}

QString OvProjectSyncPack::syncIdOf(const OvDataPack &root)
{
    return root.runtimeValue(QStringLiteral("syncid")).toString();
}

void OvProjectSyncPack::addFileIdentities(OvDataPack &root, OvMD5CacheManager &cache)
{
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&cache](OvDataPack &media) {
        OvMD5CacheEntry entry;
        if (!cache.updateEntry(media.valueText(QStringLiteral("path")), entry))
            return;
        media.setRuntimeValue(QStringLiteral("md5"), entry.md5);
        media.setRuntimeValue(QStringLiteral("size"), qint64(entry.size));
        media.setRuntimeValue(QStringLiteral("lastModified"), entry.lastModified);
        media.setRuntimeValue(QStringLiteral("suffix"), entry.suffix);
    });
}

void OvProjectSyncPack::forEachMonitor(OvDataPack root, const std::function<void(OvDataPack &)> &action)
{
    PackSeeker(root.child(QStringLiteral("MonitorLayout")))
        .descendants(false)
        .filter([](const OvDataPack &pack) { return pack.name() == QLatin1String("monitor"); })
        .forEach([&action](OvDataPack pack) { action(pack); });
}

void OvProjectSyncPack::publishMonitorAddresses(OvDataPack &root, const QString &ownAddress)
{
    forEachMonitor(root, [&ownAddress](OvDataPack &monitor) {
        const QString address = monitor.valueText(QStringLiteral("address")).trimmed();
        if (address.isEmpty() || address.contains(kLoopbackAddress))
            monitor.setValue(QStringLiteral("address"), ownAddress);
    });
}

void OvProjectSyncPack::localiseMonitorAddresses(OvDataPack &root, const QString &referenceAddress)
{
    if (referenceAddress.isEmpty())
        return;
    forEachMonitor(root, [&referenceAddress](OvDataPack &monitor) {
        const QString address = monitor.valueText(QStringLiteral("address"));
        if (address.isEmpty()) {
            monitor.setValue(QStringLiteral("address"), kLoopbackAddress);
            return;
        }
        const int colon = address.indexOf(QLatin1Char(':'));
        if (address.left(colon < 0 ? address.size() : colon) == referenceAddress)
            monitor.setValue(QStringLiteral("address"), kLoopbackAddress + (colon < 0 ? QString() : address.mid(colon)));
    });
}

void OvProjectSyncPack::resolveSyncedFiles(OvDataPack &root, OvMD5CacheManager &cache)
{
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&cache](OvDataPack &media) {
        const QString sent = media.valueText(QStringLiteral("path"));
        const QByteArray md5 = media.runtimeValue(QStringLiteral("md5")).toByteArray();
        const QString suffix = media.runtimeValue(QStringLiteral("suffix")).toString();
        // Without a sound identity nothing here is known to hold the file.
        const QString local = md5.size() == 16 ? cache.cachedFile(sent, md5, suffix) : QString();
        media.setRuntimeValue(QStringLiteral("send_path"), sent);
        media.setValue(QStringLiteral("path"), local);
    });
}

OvDataPack OvProjectSyncPack::packImages(const QMap<QString, QPixmap> &pictures)
{
    OvDataPack holder;
    OvDataPack list;
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        OvDataPack picture;
        picture.setValue(OvDataPack::positionalKey(0), it.key());
        picture.setValue(OvDataPack::positionalKey(1), QVariant::fromValue(it.value()));
        list.appendChild(picture);
    }
    holder.setValue(OvDataPack::positionalKey(0), 0);
    holder.appendChild(list);
    return holder;
}

QMap<QString, QPixmap> OvProjectSyncPack::unpackImages(const OvDataPack &holder)
{
    QMap<QString, QPixmap> pictures;
    bool ok = false;
    const int index = holder.value(OvDataPack::positionalKey(0)).toInt(&ok);
    if (!ok || index < 0 || index >= holder.childCount())
        return pictures;
    for (const OvDataPack &picture : holder.childAt(index).children()) {
        const QString key = picture.valueText(OvDataPack::positionalKey(0));
        const QVariant image = picture.value(OvDataPack::positionalKey(1));
        if (!OvProjectFile::isGuid(key) || !image.canConvert<QPixmap>()) {
            qWarning().noquote() << "A received picture under a key that is no GUID is left out:" << key.left(64);
            continue;
        }
        pictures.insert(key, image.value<QPixmap>());
    }
    return pictures;
}

QStringList OvProjectSyncPack::missingFiles(const OvDataPack &root, const QStringList *usedPaths)
{
    QStringList missing;
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&](OvDataPack &media) {
        const QString path = withSlashes(media.valueText(QStringLiteral("path")));
        const QString sent = media.runtimeValue(QStringLiteral("send_path")).toString();
        if (sent.isEmpty() || (!path.isEmpty() && QFileInfo::exists(path)) || missing.contains(sent))
            return;
        if (!usedPaths || usedPaths->contains(path))
            missing.append(sent);
    });
    return missing;
}

QString OvProjectSyncPack::receivedFileTarget(const OvDataPack &root, const QString &senderPath,
                                              const QString &cacheFolder)
{
    QString target;
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&](OvDataPack &media) {
        const QString path = media.valueText(QStringLiteral("path"));
        if (target.isEmpty() && media.runtimeValue(QStringLiteral("send_path")).toString() == senderPath &&
            liesInside(path, cacheFolder))
            target = path;
    });
    return target;
}

QStringList OvProjectSyncPack::mediaPaths(const OvDataPack &root)
{
    QStringList paths;
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&paths](OvDataPack &media) {
        paths.append(withSlashes(media.valueText(QStringLiteral("path"))));
    });
    return paths;
}

#pragma once
// The synchronisation pack that carries the open project to peer stations,
// and what either side does to it: the sender adds file identities and
// publishes its output addresses; the receiver makes the output addresses
// and media paths its own, reads the pictures, and names the media files it
// lacks. The pack comes from a peer, so every reader here checks what it
// takes: picture keys must be GUIDs, digests 16 bytes, suffixes plain.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class OvMD5CacheManager;

class OvProjectSyncPack
{
public:
    enum Child { RootChild = 0, PicturesChild = 1, PrePlanCachesChild = 2 };

    // The pack of the three children, with a new "syncid" on the root.
    static OvDataPack build(const OvDataPack &root, const QMap<QString, QPixmap> &pictures,
                            const OvDataPack &prePlanCaches);
    static QString syncIdOf(const OvDataPack &root);

    // Sender: run-time "md5", "size", "lastModified" and "suffix" on every
    // media pack whose file exists.
    static void addFileIdentities(OvDataPack &root, OvMD5CacheManager &cache);
    // Sender: outputs with no address or a loopback one get `ownAddress`.
    static void publishMonitorAddresses(OvDataPack &root, const QString &ownAddress);
    // Receiver: outputs at the reference address become local ("127.0.0.1",
    // keeping a port); outputs without an address too. No reference, no
    // change.
    static void localiseMonitorAddresses(OvDataPack &root, const QString &referenceAddress);
    // Receiver: every media path names the local file with the same content,
    // or the name it will get in the media cache folder; "send_path" keeps
    // the sender's path. A pack without a usable identity is pointed at no
    // file of this station.
    static void resolveSyncedFiles(OvDataPack &root, OvMD5CacheManager &cache);

    static OvDataPack packImages(const QMap<QString, QPixmap> &pictures);
    // Only pictures under GUID keys are taken: a key names a file.
    static QMap<QString, QPixmap> unpackImages(const OvDataPack &holder);

    // Sender paths of the media files missing here. With `usedPaths` only
    // those whose local path is among them.
    static QStringList missingFiles(const OvDataPack &root, const QStringList *usedPaths = nullptr);
    // The local path a received file goes to: the media path whose sender
    // path it is, when that lies in the media cache folder; else empty.
    static QString receivedFileTarget(const OvDataPack &root, const QString &senderPath, const QString &cacheFolder);
    // The media paths of the pack, with "/" for every backslash: the files a
    // peer may ask the sender for.
    static QStringList mediaPaths(const OvDataPack &root);

private:
    static void forEachMonitor(OvDataPack root, const std::function<void(OvDataPack &)> &action);
};

// Fuzz target: what a station receives in a project synchronisation, in the
// stream form the station network carries. The first byte picks the request:
// the synchronisation pack (its outputs made local, its pictures read, the
// files it lacks and where a received file may go) or the question of the
// syncid. Any bytes give an answer, never a crash; only pictures under GUID
// keys are taken; a received file never lands outside the media cache folder.
#include "project/OvProjectFile.h"
#include "project/OvProjectSyncPack.h"
#include "project/OvProjectSyncReceiver.h"

#include "datapack/OvDataPack.h"

#include "OvFuzzQt.h"

#include <QApplication>
#include <QByteArray>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

const QString cacheFolder = QStringLiteral("/nonexistent-orvane-fuzz/MediaCache");

void receivePack(const OvDataPack &pack)
{
    OvDataPack root = pack.childAt(OvProjectSyncPack::RootChild);
    OvProjectSyncPack::localiseMonitorAddresses(root, QStringLiteral("192.0.2.1"));
    for (const QString &key : OvProjectSyncPack::unpackImages(pack.childAt(OvProjectSyncPack::PicturesChild)).keys())
        OvFuzz::require(OvProjectFile::isGuid(key));
    const QStringList missing = OvProjectSyncPack::missingFiles(root);
    OvFuzz::require(QSet<QString>(missing.cbegin(), missing.cend()).size() == missing.size());
    for (const QString &senderPath : missing) {
        const QString target = OvProjectSyncPack::receivedFileTarget(root, senderPath, cacheFolder);
        OvFuzz::require(target.isEmpty() || target.startsWith(cacheFolder + QLatin1Char('/')));
    }
    OvProjectSyncPack::mediaPaths(root);
    OvProjectSyncPack::syncIdOf(root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QApplication>();
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    OvDataPack pack;
    if (!OvProjectSyncReceiver::parse(bytes, pack))
        return 0;
    if (data[0] & 1)
        receivePack(pack);
    else
        pack.value(OvDataPack::positionalKey(0)).toString();
    return 0;
}

// Fuzz target: what a peer station offers before it sends files (request
// -2). The first byte picks the input: the request's pack in stream form
// (path, file description, file list), the file description's bytes alone,
// or one file name of a folder job. An offer taken has a 16-byte digest, a
// size and a bounded list, one name for a single file; every name of a
// folder job, and every name taken alone, lands strictly inside the job's
// folder. OV_FUZZ_WRITE_SEEDS writes the seeds.
#include "network/transfer/OvTransferOffer.h"

#include "OvFuzzQt.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString folder = QStringLiteral("/srv/store/job.{9FA28B52-0BC5-4458-B38D-E74192223545}");

void requireInside(const QString &name)
{
    QString clean;
    const bool taken = OvTransferOffer::cleanRelativeName(name, clean);
    const QString place = OvTransferOffer::placeInside(folder, name);
    OvFuzz::require(taken == !place.isEmpty());
    if (!taken)
        return;
    OvFuzz::require(place.startsWith(folder + QLatin1Char('/')) && place.size() > folder.size() + 1);
    OvFuzz::require(QDir::cleanPath(place) == place);
    for (const QString &part : clean.split(QLatin1Char('/')))
        OvFuzz::require(!part.isEmpty() && part != QLatin1String("..") && part != QLatin1String("."));
}

void readOffer(const QByteArray &bytes)
{
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return;
    OvTransferOffer offer;
    if (!OvTransferOffer::fromPack(pack, offer))
        return;
    OvFuzz::require(offer.entry.md5.size() == 16 && offer.entry.size > 0);
    OvFuzz::require(!offer.path.isEmpty() && offer.path.size() <= OvTransferOffer::maxPathLength);
    OvFuzz::require(!offer.files.isEmpty() && offer.files.size() <= OvTransferOffer::maxFiles);
    if (!offer.entry.isDir)
        OvFuzz::require(offer.files.size() == 1);
    else
        for (const QString &name : qAsConst(offer.files)) {
            OvFuzz::require(!OvTransferOffer::placeInside(folder, name).isEmpty());
            requireInside(name);
        }
    // What was taken travels again as it came.
    OvTransferOffer again;
    OvFuzz::require(OvTransferOffer::fromPack(offer.toPack(), again));
    OvFuzz::require(again.path == offer.path && again.files == offer.files && again.entry == offer.entry);
}

void readEntry(const QByteArray &bytes)
{
    OvMD5CacheEntry entry;
    if (!OvTransferOffer::readEntry(bytes, entry))
        return;
    OvFuzz::require(entry.md5.size() == 16);
    OvMD5CacheEntry again;
    OvFuzz::require(OvTransferOffer::readEntry(OvTransferOffer::entryBytes(entry), again) && again == entry);
}

using OvFuzz::writeSeed;

void writeSeeds(const QString &folderPath)
{
    QDir().mkpath(folderPath);
    OvTransferOffer offer;
    offer.path = QStringLiteral("/media/show/pictures");
    offer.entry.md5 = QByteArray(16, '\x5a');
    offer.entry.size = 123456;
    offer.entry.suffix = QString();
    offer.entry.isDir = true;
    offer.files = QStringList{QStringLiteral("a.png"), QStringLiteral("sub\\b.png"), QStringLiteral("sub\\deeper\\c.txt")};
    writeSeed(folderPath, "seed-folder-offer", 0, OvDataPack::toByteArray(offer.toPack()));
    offer.files = QStringList{QStringLiteral("ok.png"), QStringLiteral("..\\..\\etc\\passwd")};
    writeSeed(folderPath, "seed-folder-offer-escaping", 0, OvDataPack::toByteArray(offer.toPack()));
    OvTransferOffer single;
    single.path = QStringLiteral("/media/show/clip.mp4");
    single.entry = offer.entry;
    single.entry.isDir = false;
    single.entry.suffix = QStringLiteral("mp4");
    single.files = QStringList{single.path};
    writeSeed(folderPath, "seed-single-offer", 0, OvDataPack::toByteArray(single.toPack()));
    writeSeed(folderPath, "seed-entry", 1, OvTransferOffer::entryBytes(single.entry));
    writeSeed(folderPath, "seed-name-nested", 2, QByteArray("sub\\deeper\\c.txt"));
    writeSeed(folderPath, "seed-name-dotdot", 2, QByteArray("a/../../x"));
    writeSeed(folderPath, "seed-name-absolute", 2, QByteArray("/etc/passwd"));
    writeSeed(folderPath, "seed-name-drive", 2, QByteArray("C:\\x"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    if (qEnvironmentVariableIsSet("OV_FUZZ_WRITE_SEEDS")) {
        writeSeeds(qEnvironmentVariable("OV_FUZZ_WRITE_SEEDS"));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!QCoreApplication::instance())
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    switch (data[0] % 3) {
    case 0: readOffer(bytes); break;
    case 1: readEntry(bytes); break;
    default: requireInside(QString::fromUtf8(bytes)); break;
    }
    return 0;
}

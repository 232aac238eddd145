// Fuzz target: the content fingerprint cache's index file ("cache.dat") as
// the cache loads it at start, damaged or written by anyone with the user's
// rights. A damaged index is dropped whole; one that loads saves and loads
// again as the same entries and last purge.
#include "OvFuzzQt.h"

#include "md5cache/OvMD5CacheManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

QDateTime fixedNow()
{
    return QDateTime(QDate(2026, 6, 1), QTime(12, 0));
}

// One manager over a folder of the run's own; its purge at start finds an
// empty index, so every later load is the file's alone.
OvMD5CacheManager &manager()
{
    static QTemporaryDir appData;
    static std::unique_ptr<OvMD5CacheManager> made = [] {
        OvMD5CacheManager::Environment env;
        env.appDataPath = appData.path();
        env.mediaCachePath = [] { return QString(); };
        env.now = fixedNow;
        env.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
        return std::make_unique<OvMD5CacheManager>(env);
    }();
    return *made;
}

bool writeIndex(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    manager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvMD5CacheManager &cache = manager();
    const QString index = cache.cacheDirPath() + QStringLiteral("/cache.dat");
    if (!writeIndex(index, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    cache.load();
    const QMap<QString, OvMD5CacheEntry> entries = cache.entries();
    const QDateTime lastPurge = cache.lastPurge();
    OvFuzz::require(cache.save());
    cache.load();
    OvFuzz::require(cache.entries() == entries);
    OvFuzz::require(cache.lastPurge() == lastPurge);
    return 0;
}

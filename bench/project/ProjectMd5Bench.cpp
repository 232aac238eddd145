// File identities of a project's media folder through the MD5 cache, beside
// `md5sum` of the same files in the same run (run build/bench/project_bench
// --md5; OV_MD5_BENCH_MB sets the folder's size, 2048 by default):
//   whole    documents (".pdf"), whose identity digests the whole file
//            anchor: md5sum of the same files
//   sampled  clips (".mp4"), whose identity digests their first and last
//            8 KiB, so it does not grow with the file
//   cached   every file asked again, unchanged: the stored entries
// All files are read from the page cache in both runs (a warm-up read comes
// first), so the figures compare the digest work, not the disk.
#include "md5cache/OvMD5CacheManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

int runMd5Bench();

namespace {

QStringList writeFolder(const QString &folder, qint64 totalBytes)
{
    const int files = 16;
    const qint64 perFile = totalBytes / files;
    QByteArray block(4 << 20, Qt::Uninitialized);
    quint64 state = 0x9E3779B97F4A7C15ull;
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        const QString path =
            QStringLiteral("%1/media%2.%3").arg(folder).arg(i).arg(i % 2 ? QStringLiteral("mp4") : QStringLiteral("pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (qint64 written = 0; written < perFile; written += block.size()) {
            auto *words = reinterpret_cast<quint64 *>(block.data());
            for (int w = 0; w < block.size() / 8; ++w) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                words[w] = state;
            }
            file.write(block.constData(), int(qMin<qint64>(block.size(), perFile - written)));
        }
        paths.append(path);
    }
    return paths;
}

double timedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

bool md5sum(const QStringList &paths)
{
    QProcess process;
    process.start(QStringLiteral("md5sum"), paths);
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

} // namespace

int runMd5Bench()
{
    bool sized = false;
    qint64 megabytes = qEnvironmentVariableIntValue("OV_MD5_BENCH_MB", &sized);
    if (!sized || megabytes <= 0)
        megabytes = 2048;
    QTemporaryDir folder;
    const QStringList paths = writeFolder(folder.path(), megabytes << 20);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "could not write the media folder\n");
        return 1;
    }
    const QStringList whole = paths.filter(QStringLiteral(".pdf"));
    const QStringList sampled = paths.filter(QStringLiteral(".mp4"));
    md5sum(paths);   // warm-up: every file in the page cache

    OvMD5CacheManager::Environment environment;
    environment.appDataPath = folder.filePath(QStringLiteral("appdata"));
    environment.mediaCachePath = [] { return QString(); };
    environment.now = [] { return QDateTime::currentDateTime(); };
    environment.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
    OvMD5CacheManager cache(environment);
    OvMD5CacheEntry entry;
    bool ok = true;

    const double anchorWhole = timedMs([&] { ok &= md5sum(whole); });
    const double anchorAll = timedMs([&] { ok &= md5sum(paths); });
    const double coldWhole = timedMs([&] {
        for (const QString &path : whole)
            ok &= cache.updateEntry(path, entry);
    });
    const double coldSampled = timedMs([&] {
        for (const QString &path : sampled)
            ok &= cache.updateEntry(path, entry);
    });
    const double cached = timedMs([&] {
        for (const QString &path : paths)
            ok &= cache.updateEntry(path, entry);
    });
    const double cold = coldWhole + coldSampled;
    // The digest alone, without the cache's bookkeeping (it writes its index
    // after every new entry).
    const double digestWhole = timedMs([&] {
        for (const QString &path : whole)
            OvMD5CacheManager::fileMd5(path, quint64(QFileInfo(path).size()));
    });
    std::printf("MD5 cache over %lld MB in %d files (half documents hashed whole, half clips sampled)\n",
                static_cast<long long>(megabytes), int(paths.size()));
    std::printf("%-28s %10s %12s %8s\n", "figure", "ours ms", "md5sum ms", "ratio");
    std::printf("%-28s %10.1f %12.1f %8.3f\n", "cold, documents (whole)", coldWhole, anchorWhole,
                coldWhole / anchorWhole);
    std::printf("%-28s %10.1f %12.1f %8.3f\n", "digest only, documents", digestWhole, anchorWhole,
                digestWhole / anchorWhole);
    std::printf("%-28s %10.1f %12.1f %8.3f\n", "cold, whole folder", cold, anchorAll, cold / anchorAll);
    std::printf("%-28s %10.3f %12s %8.5f\n", "cached, whole folder", cached, "(÷ cold)", cached / cold);
    if (!ok)
        std::printf("some files could not be read or hashed\n");
    return ok ? 0 : 1;
}

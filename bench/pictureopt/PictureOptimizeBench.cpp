// Each side makes the copy of the same generated 8K picture a few times; the
// anchor is the ffmpeg program (its time includes starting the process, which
// is small beside decoding 33 million pixels). The picture is generated into
// a temporary folder, which is deleted at the end.
#include "md5cache/OvMD5CacheManager.h"
#include "media/OvPictureOptimize.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {
constexpr int kRuns = 3;

double bestSeconds(const std::function<bool()> &run)
{
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!run())
            return -1;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

bool ffmpeg(const QStringList &args)
{
    QStringList all = {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y")};
    all += args;
    return QProcess::execute(QStringLiteral("ffmpeg"), all) == 0;
}

void compare(OvPictureOptimize &service, const QTemporaryDir &dir, const QString &name)
{
    const QString in = dir.filePath(name);
    const QString out = dir.filePath(QStringLiteral("anchor.jpg"));
    const double ours = bestSeconds([&] {
        QFile::remove(service.copyPath(in, {3840, 2160}));
        return service.optimizeFile(in, QString(), 3840, 2160).size() == 3;
    });
    const double anchor = bestSeconds([&] {
        return ffmpeg({QStringLiteral("-i"), in, QStringLiteral("-vf"),
                       QStringLiteral("scale=3840:2160:flags=bicubic"), out});
    });
    if (ours < 0 || anchor < 0) {
        std::printf("%s: failed\n", qPrintable(name));
        return;
    }
    std::printf("%-8s ours %.3f s  ffmpeg %.3f s  ratio ours/ffmpeg %.2f\n", qPrintable(name), ours, anchor,
                ours / anchor);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = QStringLiteral("testsrc2=s=7680x4320:d=1");
    for (const char *name : {"in.png", "in.jpg"}) {
        if (!ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                     QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
                     QString::fromLatin1(name[3] == 'p' ? "rgb24" : "yuvj420p"), dir.filePath(QLatin1String(name))})) {
            std::printf("cannot generate %s\n", name);
            return 1;
        }
    }
    OvMD5CacheManager::Environment env;
    env.appDataPath = dir.filePath(QStringLiteral("appdata"));
    env.mediaCachePath = [] { return QString(); };
    env.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
    OvMD5CacheManager cache(env);
    OvPictureOptimize service(&cache);
    std::printf("7680x4320 -> 3840x2160, best of %d (PNG source: our copy is PNG; JPEG source: both JPEG)\n", kRuns);
    compare(service, dir, QStringLiteral("in.png"));
    compare(service, dir, QStringLiteral("in.jpg"));
    return 0;
}

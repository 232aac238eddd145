// The export's copy of a project's media beside `cp -r` of the same files
// to the same disk, in the same run: the anchor is cp's rate.
#include "ui/plan/OvExportProjectCopier.h"
#include "ui/plan/OvExportProjectPlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

namespace {

constexpr int fileCount = 16;
constexpr qint64 fileBytes = qint64(128) << 20;

void writeMedia(const QString &folder)
{
    QDir().mkpath(folder);
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 131 + 7) & 0xff);
    for (int n = 0; n < fileCount; ++n) {
        QFile file(QDir(folder).filePath(QStringLiteral("clip%1.mp4").arg(n)));
        file.open(QIODevice::WriteOnly);
        for (qint64 left = fileBytes; left > 0; left -= block.size())
            file.write(block);
    }
}

OvDataPack projectOf(const QString &folder)
{
    OvDataPack root;
    OvDataPack libs;
    libs.setName(QStringLiteral("Medialibs"));
    OvDataPack group;
    group.setName(QStringLiteral("MediaGroup"));
    group.setValue(QStringLiteral("type"), 1);
    for (int n = 0; n < fileCount; ++n) {
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        file.setValue(QStringLiteral("type"), 1);
        file.setValue(QStringLiteral("path"), QDir(folder).filePath(QStringLiteral("clip%1.mp4").arg(n)));
        file.setValue(QStringLiteral("resourceid"), QString::number(n));
        group.appendChild(file);
    }
    libs.appendChild(group);
    root.appendChild(libs);
    return root;
}

void dropCaches()
{
    // Both copies read from the page cache or both do not: sync only, so the
    // written pages of the one before do not slow the next.
    QProcess::execute(QStringLiteral("sync"), {});
}

double exportRate(const QString &media, const QString &target)
{
    OvDataPack root = projectOf(media);
    OvExportProjectPlan::markUsedMedia(root);
    OvExportProjectPlan plan(root, true, QDir(target).filePath(QStringLiteral("media")),
                             [] { return QUuid::createUuid().toString(); });
    OvExportProjectCopier copier(plan.files(), plan.folders(), plan.totalBytes());
    dropCaches();
    QElapsedTimer clock;
    clock.start();
    QDir().mkpath(QDir(target).filePath(QStringLiteral("media")));
    copier.run();
    QProcess::execute(QStringLiteral("sync"), {});
    const double seconds = clock.nsecsElapsed() / 1e9;
    return copier.remainingBytes() == 0 ? plan.totalBytes() / 1e6 / seconds : 0.0;
}

double cpRate(const QString &media, const QString &target)
{
    dropCaches();
    QElapsedTimer clock;
    clock.start();
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), media, target});
    QProcess::execute(QStringLiteral("sync"), {});
    const double seconds = clock.nsecsElapsed() / 1e9;
    return fileCount * fileBytes / 1e6 / seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir work(QDir(base).filePath(QStringLiteral("export-bench-XXXXXX")));
    if (!work.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s\n", qPrintable(base));
        return 1;
    }
    const QString media = work.filePath(QStringLiteral("media"));
    writeMedia(media);
    for (int round = 1; round <= 3; ++round) {
        const QString exported = work.filePath(QStringLiteral("exported%1").arg(round));
        const QString copied = work.filePath(QStringLiteral("copied%1").arg(round));
        // Alternate which goes first, so neither always meets a warmer cache.
        const bool exportFirst = round % 2 == 1;
        const double first = exportFirst ? exportRate(media, exported) : cpRate(media, copied);
        const double second = exportFirst ? cpRate(media, copied) : exportRate(media, exported);
        const double exportMBs = exportFirst ? first : second;
        const double cpMBs = exportFirst ? second : first;
        std::printf("round %d: export %.0f MB/s, cp -r %.0f MB/s, ratio %.2f (goal >= 0.70)\n", round, exportMBs, cpMBs,
                    cpMBs > 0 ? exportMBs / cpMBs : 0.0);
        std::fflush(stdout);
        QDir(exported).removeRecursively();
        QDir(copied).removeRecursively();
    }
    return 0;
}

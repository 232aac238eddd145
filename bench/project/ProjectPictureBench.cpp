// Saving a project of 1,000 media items with a picture for each through the
// safe writer (run build/bench/project_bench --pictures), beside the same
// bytes written by one QSaveFile per file in the same run:
//   safe     the project's own save into its folder: the document made and
//            its size checked, every picture and then the main file each
//            through a temporary file that is flushed, synced and renamed,
//            one sync of each folder
//   anchor   the same pictures, encoded the same way, and the same document,
//            each through a QSaveFile (which syncs the file, not the folder)
// The ratio safe / anchor is meant to stay at or below 1.3.
#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectParts.h"
#include "project/tests/OvLibraryPackMaker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int runPictureBench();

namespace {

constexpr int itemCount = 1000;
constexpr int rounds = 5;

QPixmap thumbnailOf(int item)
{
    QImage picture(160, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 5 + item) & 0xFF, (y * 3 + item * 7) & 0xFF, (x ^ y) & 0xFF));
    return QPixmap::fromImage(picture);
}

bool saveFileWrite(const QString &path, const std::function<bool(QIODevice &)> &produce)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && produce(file) && file.commit();
}

double medianMs(const std::function<bool()> &work, bool &allWritten)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        allWritten &= work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int runPictureBench()
{
    QTemporaryDir folder;
    // The save also writes the recent list: into this run's folder, not the
    // user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    const QString safeFolder = folder.filePath(QStringLiteral("safe"));
    const QString anchorFolder = folder.filePath(QStringLiteral("anchor"));
    QDir().mkpath(safeFolder);
    QDir().mkpath(anchorFolder + QLatin1Char('/') + OvProjectFile::thumbnailFolder);

    OvProjectParts::shared().keep(QStringLiteral("Medialibs"), OvLibraryPackMaker::oneGroupOfFiles(itemCount, 4, QStringLiteral("picture"), QStringLiteral("png")));
    OvProject project(QStringLiteral("{00000000-0000-4000-8000-000000000001}"), safeFolder + QStringLiteral("/Project.y4"),
                      safeFolder, 1, nullptr);
    for (int i = 0; i < itemCount; ++i)
        project.setImage(OvLibraryPackMaker::itemKey(i), thumbnailOf(i));
    const OvDataPack root = project.toDataPack();

    bool written = true;
    const double safe = medianMs([&] { return project.writeMainFile(root, QString(), QString()); }, written);
    const double anchor = medianMs(
        [&] {
            bool whole = true;
            for (auto picture = project.images().cbegin(); picture != project.images().cend(); ++picture)
                whole &= saveFileWrite(anchorFolder + QLatin1Char('/') + OvProjectFile::thumbnailFolder + QLatin1Char('/')
                                           + picture.key() + QStringLiteral(".jpg"),
                                       [&picture](QIODevice &device) { return picture.value().save(&device, "JPG"); });
            QByteArray document;
            whole &= OvProjectFile::renderDocument(root, document);
            whole &= saveFileWrite(anchorFolder + QStringLiteral("/Project.y4"),
                                   [&document](QIODevice &device) { return device.write(document) == document.size(); });
            return whole;
        },
        written);
    if (!written) {
        std::fprintf(stderr, "a save of the picture bench failed\n");
        return 1;
    }
    std::printf("%-8s %9s %9s %6s\n", "items", "safe ms", "anchor ms", "ratio");
    std::printf("%-8d %9.1f %9.1f %6.2f%s\n", itemCount, safe, anchor, safe / anchor,
                safe / anchor > 1.3 ? "  (over 1.3)" : "");
    return 0;
}

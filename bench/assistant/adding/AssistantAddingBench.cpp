// 1,000 clips dropped on the assistant's window: rows made, media
// information read on the worker thread, thumbnails queued, until the last
// row shows its facts. The anchor, in the same run: ffprobe reading the
// duration (-show_entries format=duration) of each of the same files, one
// after another. Prints both, ours over the anchor's against the goal (at
// most 1.5).
#include "common/BenchWidgetApp.h"
#include "window/OvAssistanter.h"
#include "window/OvVideoInfoDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

namespace {

bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                  "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

double addAll(const QList<QUrl> &urls)
{
    OvAssistanter window;
    window.show();
    QElapsedTimer clock;
    clock.start();
    window.addDropped(urls);
    OvVideoInfoDisplay *last = window.rows().last();
    while (last->mediaInfo().duration == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return ms;
}

double probeAll(const QStringList &paths)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : paths) {
        QProcess ffprobe;
        ffprobe.start(QStringLiteral("ffprobe"),
                      {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
        ffprobe.waitForFinished(-1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    const int files = argc > 1 ? qMax(1, atoi(argv[1])) : 1000;
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("clip-0.mp4"));
    if (!makeClip(first)) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    QStringList paths{first};
    QList<QUrl> urls{QUrl::fromLocalFile(first)};
    for (int i = 1; i < files; ++i) {
        paths << folder.filePath(QStringLiteral("clip-%1.mp4").arg(i));
        QFile::copy(first, paths.last());
        urls << QUrl::fromLocalFile(paths.last());
    }
    const double ours = addAll(urls);
    const double anchor = probeAll(paths);
    std::printf("%d clips dropped on the window until the last row shows its facts: %.0f ms; ffprobe reading each "
                "one's duration: %.0f ms; ratio %.2f (goal <= 1.5)\n",
                files, ours, anchor, ours / anchor);
    return 0;
}

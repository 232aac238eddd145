// Adding 1,000 audio files to the background-audio list through its panel
// (a folder dropped on it: the walk, the probes of the player core's
// GetFileInfo on worker threads, the one add command and the list's model
// rebuilt once) until the list shows them, beside the anchor measured in the
// same run: `ffprobe -v error -show_entries format=duration` over the same
// files one after another, which is what a probe of each costs without us.
//
// Then the gap between two entries played through the real player (end of
// the first reported to the next one playing), beside mpv playing the same
// two files as a play list (its run of both less its run of the first and
// the second's length: the time it spends between them, start-up cancelled).
// Both use no real sound device (SDL's dummy driver; mpv --ao=null).
#include "common/BenchWidgetApp.h"

#include "features/audio/play/OvAudioPlayListView.h"
#include "features/audio/play/OvAudioPlayWidget.h"
#include "features/audio/play/OvAudioPlayerCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

bool makeTone(const QString &path, int frequency, double seconds)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                              QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(frequency).arg(seconds),
                              "-ac", "2", path})
        == 0;
}

// One generated file copied `count` times: the probes read as many files.
QString makeFolder(const QString &root, int count)
{
    const QString folder = root + QStringLiteral("/many");
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("/0000.wav");
    if (!makeTone(first, 440, 0.5))
        return QString();
    for (int i = 1; i < count; ++i)
        QFile::copy(first, folder + QStringLiteral("/%1.wav").arg(i, 4, 10, QLatin1Char('0')));
    return folder;
}

double ffprobeSeconds(const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                                                folder + QLatin1Char('/') + name});
        probe.waitForFinished(30000);
    }
    return timer.elapsed() / 1000.0;
}

double addSeconds(OvAudioPlayWidget &panel, const QString &folder, int *shown)
{
    OvCoreAudioPlayManager::instance()->clear();
    QElapsedTimer timer;
    timer.start();
    panel.addPlayListItems({folder});
    QCoreApplication::processEvents();
    *shown = panel.listView->model()->rowCount();
    return timer.elapsed() / 1000.0;
}

double mpvSeconds(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("mpv"), QStringList{"--no-config", "--really-quiet", "--no-video", "--ao=null"} + files);
    return timer.elapsed() / 1000.0;
}

// From the first entry's end to the second one playing, in ms.
double ourGapMs(const QStringList &files)
{
    OvCoreAudioPlayManager *manager = OvCoreAudioPlayManager::instance();
    manager->clear();
    manager->addAudioFiles(files);
    QElapsedTimer sinceEnd;
    double gap = -1;
    QMetaObject::Connection ended = QObject::connect(manager->player(), &OvAudioPlayer::mediaStatusChanged,
                                                      [&](OvAudioPlayer::MediaStatus status) {
                                                          if (status == OvAudioPlayer::EndOfMedia && !sinceEnd.isValid())
                                                              sinceEnd.start();
                                                      });
    QEventLoop loop;
    QMetaObject::Connection started =
        QObject::connect(manager, &OvCoreAudioPlayManager::playStateChanged, [&](OvAudioPlayer::State state) {
            if (state == OvAudioPlayer::PlayingState && sinceEnd.isValid() && manager->playingIndex() == 1) {
                gap = sinceEnd.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
    manager->playAudio(0);
    manager->play();
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(ended);
    QObject::disconnect(started);
    manager->clear();
    return gap;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    BenchWidgetApp app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    QLibrary core(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libMediaPlayCore.so"));
    const auto fileInfo = reinterpret_cast<GetFileInfoFn>(core.resolve("GetFileInfo"));
    const auto create = reinterpret_cast<CreatePlayerFn>(core.resolve("CreatePlayer"));
    if (!fileInfo || !create) {
        std::printf("no player core: %s\n", qPrintable(core.errorString()));
        return 1;
    }
    OvAudioPlayerCore::setFileInfoReader(fileInfo);
    OvAudioPlayerCore::setCreate([create] { return create(); });
    QTemporaryDir root;
    const QString folder = makeFolder(root.path(), count);
    if (folder.isEmpty()) {
        std::printf("ffmpeg made no files\n");
        return 1;
    }
    OvAudioPlayWidget panel;
    panel.resize(447, 727);
    panel.show();
    std::printf("adding %d audio files until the list shows them (3 runs)\n", count);
    for (int run = 0; run < 3; ++run) {
        int shown = 0;
        const double ours = addSeconds(panel, folder, &shown);
        const double anchor = ffprobeSeconds(folder);
        std::printf("  run %d: panel %.3f s (%d rows)   ffprobe %.3f s   ratio %.2f\n", run + 1, ours, shown, anchor,
                    ours / anchor);
    }
    const QString a = root.path() + QStringLiteral("/a.wav");
    const QString b = root.path() + QStringLiteral("/b.wav");
    makeTone(a, 440, 1.0);
    makeTone(b, 880, 1.0);
    std::printf("gap between two 1 s entries (3 runs)\n");
    for (int run = 0; run < 3; ++run) {
        const double ours = ourGapMs({a, b});
        const double mpvGap = (mpvSeconds({a, b}) - mpvSeconds({a}) - 1.0) * 1000.0;
        std::printf("  run %d: list %.1f ms   mpv %.1f ms\n", run + 1, ours, mpvGap);
    }
    return 0;
}

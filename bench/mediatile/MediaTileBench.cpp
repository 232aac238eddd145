// The media tile's preview against its anchors, in one run:
// - seek to shown frame: from the tile's progress bar reporting a seek
//   (`seeked`) until the preview shows the frame of that time, for 1080p
//   and 2160p H.264 and HEVC clips (two seconds between key frames, seek
//   targets between them), beside the same seeks on a bare OvMpvPlayer with
//   exact seeking drawing into a video widget of the same size (goal: at
//   most 1.2 x). Needs an X display with OpenGL (Xvfb with Mesa will do).
// - building 1,000 tiles bound to media items and showing them, beside a
//   Qt icon list showing 1,000 entries with the same pictures.
#include "ui/mainwindow/OvPlayProgressBar.h"
#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "preview/OvMpvPlayer.h"
#include "preview/OvMpvVideoWidget.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTiles = 1000;
constexpr int kRounds = 5;
const qint64 kTargets[] = {700, 1300, 2500, 3300, 1900, 2900};

class BenchView : public OvMediaContainerBase
{
public:
    void showGroup(OvMediaGroup *group) { setShownGroup(group, {}); }
};

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void waitExposed(QWidget *widget)
{
    waitFor([widget] { return widget->windowHandle() && widget->windowHandle()->isExposed(); }, 5000);
}

void pause(int ms)
{
    waitFor([] { return false; }, ms);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

bool makeClip(const QString &path, const QString &size, const QString &codec)
{
    QStringList arguments = {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                             "testsrc2=size=" + size + ":rate=25:duration=4", "-c:v", codec, "-preset", "ultrafast",
                             "-g", "50", "-pix_fmt", "yuv420p"};
    if (codec == QLatin1String("libx265"))
        arguments << "-x265-params" << "log-level=error";
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments << path);
    return ffmpeg.waitForFinished(600000) && ffmpeg.exitCode() == 0;
}

// Milliseconds from `start` until the player reports the seek done and the
// video widget has drawn a frame after the start (whichever comes last).
double timeToShownFrame(OvMpvPlayer *player, OvMpvVideoWidget *widget, const std::function<void()> &start)
{
    bool seeked = false, drawn = false;
    QElapsedTimer clock;
    double seekedAt = 0, drawnAt = 0;
    const auto onSeek = QObject::connect(player, &OvMpvPlayer::seekFinished, [&] {
        seeked = true;
        seekedAt = clock.nsecsElapsed() / 1e6;
    });
    const auto onFrame = QObject::connect(widget, &QOpenGLWidget::frameSwapped, [&] {
        if (!drawn) {
            drawn = true;
            drawnAt = clock.nsecsElapsed() / 1e6;
        }
    });
    clock.start();
    start();
    const bool done = waitFor([&] { return seeked && drawn; }, 20000);
    QObject::disconnect(onSeek);
    QObject::disconnect(onFrame);
    return done ? std::max(seekedAt, drawnAt) : -1;
}

struct SeekFigures
{
    std::vector<double> ours, anchor;
};

SeekFigures seekClip(OvMediaLibraryManager &manager, OvMediaGroup *group, const QString &clip)
{
    SeekFigures figures;
    OvMediaItemBase *item = manager.addMediaFile(group, QStringLiteral("clip"), MT_Video, clip, 16);
    item->setInitState(IS_Ready);
    BenchView view;
    view.showGroup(group);
    view.setGeometry(0, 0, 900, 400);
    auto *tile = new OvMediaPlayerWidget(nullptr, &view);
    tile->setFixedSize(404, 225 + 45);
    tile->move(0, 0);
    tile->setMediaNode(item);

    QWidget bareWindow;
    bareWindow.setGeometry(450, 0, 400, 225);
    OvMpvPlayer::Options options;
    options.audioOutput = QStringLiteral("null");
    options.exactSeek = true;
    options.keepAspect = false;
    OvMpvPlayer bare(options);
    auto *bareWidget = new OvMpvVideoWidget(&bareWindow);
    bareWidget->setGeometry(0, 0, 400, 225);
    bare.attachRenderer(bareWidget);

    view.show();
    bareWindow.show();
    waitExposed(&view);
    waitExposed(&bareWindow);
    // Open both and land once, so that the figures are of seeking alone.
    tile->onProgressSeeked(100);
    bare.setFile(clip);
    bare.play();
    bare.pause(true);
    bare.seekTo(100);
    OvMpvPlayer *player = tile->preview()->player();
    waitFor([&] { return player->isLoaded() && !player->isOpening() && bare.isLoaded() && !bare.isOpening(); },
                    20000);
    pause(500);
    for (int round = 0; round < kRounds; ++round) {
        for (qint64 target : kTargets) {
            const double ours = timeToShownFrame(player, tile->preview()->renderer(),
                                                 [&] { tile->onProgressSeeked(target + round * 10); });
            const double anchor = timeToShownFrame(&bare, bareWidget, [&] { bare.seekTo(target + round * 10); });
            if (ours >= 0)
                figures.ours.push_back(ours);
            if (anchor >= 0)
                figures.anchor.push_back(anchor);
        }
    }
    bare.detachRenderers();
    return figures;
}

double buildTiles(OvMediaLibraryManager &manager, OvMediaGroup *group, const QList<OvMediaItemBase *> &items)
{
    (void)manager;
    BenchView view;
    view.showGroup(group);
    view.resize(1900, 1000);
    view.show();
    waitExposed(&view);
    QElapsedTimer clock;
    clock.start();
    int index = 0;
    for (OvMediaItemBase *item : items) {
        auto *tile = new OvMediaPlayerWidget(nullptr, &view);
        tile->setFixedSize(185, 150);
        tile->setMediaNode(item);
        tile->move((index % 10) * 190, (index / 10) * 155);
        tile->show();
        ++index;
    }
    QCoreApplication::processEvents();
    view.repaint();
    return clock.nsecsElapsed() / 1e6;
}

// The same number of plain widgets as the tiles hold, in layouts: what Qt
// itself takes for a widget tree of that size.
double buildPlainFrames(int childrenPerTile)
{
    QWidget view;
    view.resize(1900, 1000);
    view.show();
    waitExposed(&view);
    QElapsedTimer clock;
    clock.start();
    for (int index = 0; index < kTiles; ++index) {
        auto *frame = new QFrame(&view);
        frame->setFixedSize(185, 150);
        auto *layout = new QVBoxLayout(frame);
        for (int child = 0; child < childrenPerTile; ++child)
            layout->addWidget(new QLabel(QStringLiteral("x"), frame));
        frame->move((index % 10) * 190, (index / 10) * 155);
        frame->show();
    }
    QCoreApplication::processEvents();
    view.repaint();
    return clock.nsecsElapsed() / 1e6;
}

double buildIconList(const QList<OvMediaItemBase *> &items)
{
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setIconSize(QSize(185, 104));
    list.resize(1900, 1000);
    list.show();
    waitExposed(&list);
    QElapsedTimer clock;
    clock.start();
    for (OvMediaItemBase *item : items)
        list.addItem(new QListWidgetItem(QIcon(item->thumbnail()), item->name()));
    QCoreApplication::processEvents();
    list.repaint();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false\n*.warning=false"));
    QTemporaryDir settings, media;
    OvConfiger::setDefaultRegRoot(settings.path());
    InvokerHelper::initOnLoad();
    MiniAVPlayerWidget::playerOptions().audioOutput = QStringLiteral("null");
    OvMediaLibraryManager manager;
    OvMediaGroup *group = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);

    std::printf("%-58s %10s %10s %7s\n", "figure (ms, median)", "ours", "anchor", "ratio");
    QList<OvMediaItemBase *> items;
    QPixmap picture(320, 180);
    picture.fill(QColor(40, 90, 160));
    for (int i = 0; i < kTiles; ++i) {
        OvMediaItemBase *item = manager.addMediaFile(group, QStringLiteral("clip %1").arg(i), MT_Video,
                                                     QStringLiteral("/bench/missing/clip%1.mp4").arg(i), 16);
        item->setInitState(IS_Ready);
        item->setThumbnail(picture, false);
        items.append(item);
    }
    int childrenPerTile = 0;
    {
        BenchView probe;
        OvMediaPlayerWidget tile(nullptr, &probe);
        childrenPerTile = tile.findChildren<QWidget *>().size();
    }
    std::vector<double> tiles, icons, frames;
    for (int round = 0; round < 3; ++round) {
        tiles.push_back(buildTiles(manager, group, items));
        frames.push_back(buildPlainFrames(childrenPerTile));
        icons.push_back(buildIconList(items));
    }
    std::printf("%-58s %10.1f %10.1f %7.2f\n", "build and show 1,000 tiles vs 1,000-entry icon list", median(tiles),
                median(icons), median(tiles) / median(icons));
    std::printf("%-58s %10.1f %10.1f %7.2f\n",
                qPrintable(QStringLiteral("build and show 1,000 tiles vs 1,000 frames of %1 labels").arg(childrenPerTile)),
                median(tiles), median(frames), median(tiles) / median(frames));

    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::printf("seek figures need an X display with OpenGL (run under Xvfb)\n");
        return 0;
    }
    const struct {
        const char *name, *size, *codec;
    } clips[] = {{"1080p H.264", "1920x1080", "libx264"}, {"1080p HEVC", "1920x1080", "libx265"},
                 {"2160p H.264", "3840x2160", "libx264"}, {"2160p HEVC", "3840x2160", "libx265"}};
    for (const auto &clip : clips) {
        const QString path = media.filePath(QStringLiteral("%1.mp4").arg(QLatin1String(clip.name)).replace(' ', '_'));
        if (!makeClip(path, QLatin1String(clip.size), QLatin1String(clip.codec))) {
            std::printf("%s: the clip could not be made\n", clip.name);
            continue;
        }
        const SeekFigures figures = seekClip(manager, group, path);
        const double ours = median(figures.ours), anchor = median(figures.anchor);
        std::printf("%-58s %10.1f %10.1f %7.2f   (%zu/%zu seeks)\n",
                    qPrintable(QStringLiteral("seek to shown frame, %1: tile vs bare player").arg(QLatin1String(clip.name))),
                    ours, anchor, anchor > 0 ? ours / anchor : 0.0, figures.ours.size(), figures.anchor.size());
    }
    return 0;
}

// Firing a pre-plan of four full-HD clips until the first frame that shows all
// four, on the real player core and its software device:
// - cached: the clips were opened ahead of firing the way the pre-plan cacher
//   opens them (a render item shows each core until it reports loaded), so
//   firing only puts them into a playing program;
// - uncached: firing makes and opens the files too.
// The frame is the next canvas picture the device draws, read back through the
// player's capture. The anchors, in the same run: four `mpv` processes showing
// the first frame of the same files (null video output) and four `ffmpeg`
// processes decoding it, all four at once. PREPLAN_FIRE_RUNS sets the number of
// runs (default 5); medians are printed. The same pre-plan is also fired the
// way the program fires it: its pre-open and push-out commands on the real
// stage of the programs area, cached by the pre-plan cacher and not, timed
// from the pre-open to the first picture of the stage that shows all four.
// The core is the libMediaPlayCore.so of the build the bench sits in
// (../bin beside it), or the one named: preplan_fire_bench [library path].
#include "PrePlanOpenFiring.h"

#include "common/BenchStats.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "support/OvCoreCanvas.h"
#include "support/OvPlayerCoreLibrary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kClips = 4;
constexpr int kQuarterWidth = 240;
constexpr int kQuarterHeight = 135;
constexpr int kLoadPolls = 500;
constexpr int kFrameTries = 400;
const QRgb kBoxes[kClips] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
const char *const kBoxNames[kClips] = {"red", "lime", "blue", "yellow"};

int runs()
{
    const char *text = std::getenv("PREPLAN_FIRE_RUNS");
    return std::clamp(text ? std::atoi(text) : 5, 1, 100);
}

// A full-HD test picture with a box of the clip's own colour in the middle.
bool makeClip(const QString &path, int index)
{
    const QString source = QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=2,"
                                          "drawbox=x=660:y=340:w=600:h=400:t=fill:color=%1")
                               .arg(QLatin1String(kBoxNames[index]));
    const QStringList arguments{"-nostdin", "-loglevel", "error", "-y",     "-f",      "lavfi",   "-i",
                                source,     "-c:v",      "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
                                path};
    return QProcess::execute(QStringLiteral("ffmpeg"), arguments) == 0;
}

// Runs every command at once and returns the milliseconds until all ended, or
// a negative value when one failed.
double runTogether(const QString &program, const QList<QStringList> &argumentLists)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : argumentLists) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(program, arguments);
    }
    bool ok = true;
    for (auto &process : processes)
        ok = process->waitForFinished(60000) && process->exitStatus() == QProcess::NormalExit
            && process->exitCode() == 0 && ok;
    return ok ? static_cast<double>(clock.nsecsElapsed()) / 1e6 : -1;
}

struct Core
{
    IOrvaneFile *file = nullptr;
    IOrvaneRenderItem *opener = nullptr;
};

Core openShown(IVideoPlayerCOM *player, const QString &path)
{
    Core core;
    if (FAILED(player->CreateFile(&core.file)) || !core.file)
        return {};
    core.file->OpenFile(path.toStdWString().c_str());
    if (SUCCEEDED(player->CreateRenderItem(&core.opener)) && core.opener) {
        const PointRect empty{};
        PLAY_PROPERTY play{};
        play.fSpeed = 1.0f;
        core.opener->SetSource(core.file, &empty, nullptr, &empty);
        core.opener->SetPlayProperty(&play);
    }
    return core;
}

void dropOpener(IVideoPlayerCOM *player, Core &core)
{
    if (!core.opener)
        return;
    player->RemoveRenderItem(core.opener);
    core.opener->Release();
    core.opener = nullptr;
}

void closeCore(IVideoPlayerCOM *player, Core &core)
{
    dropOpener(player, core);
    if (!core.file)
        return;
    core.file->Close();
    player->RemoveFile(core.file);
    core.file->Release();
    core.file = nullptr;
}

// What the cacher does ahead of firing: each clip shown until it is loaded.
bool cache(IVideoPlayerCOM *player, const QStringList &paths, std::vector<Core> *cores)
{
    bool all = true;
    for (const QString &path : paths) {
        Core core = openShown(player, path);
        int32_t loaded = 0;
        for (int poll = 0; core.file && poll < kLoadPolls; ++poll) {
            if (SUCCEEDED(core.file->IsLoaded(&loaded)) && loaded)
                break;
            QThread::msleep(10);
        }
        all = all && loaded;
        dropOpener(player, core);
        cores->push_back(core);
    }
    return all;
}

// Fires the pre-plan: the four clips in the quarters of a canvas, in one
// program that plays at once.
bool fire(OvTest::CoreCanvas &scene, const std::vector<Core> &cores)
{
    const PointRect clip = OvTest::canvasRect(0, 0, 1920, 1080);
    for (size_t i = 0; i < cores.size(); ++i) {
        const PointRect place = OvTest::canvasRect((i % 2) * kQuarterWidth, (i / 2) * kQuarterHeight,
                                                   kQuarterWidth, kQuarterHeight);
        if (!scene.place(cores[i].file, clip, place))
            return false;
    }
    return SUCCEEDED(scene.program()->Play(0));
}

// Whether the picture shows every clip's box.
bool showsAllIn(const QImage &picture)
{
    if (picture.isNull())
        return false;
    for (int i = 0; i < kClips; ++i) {
        const QRgb shown =
            picture.pixel((i % 2) * kQuarterWidth + kQuarterWidth / 2, (i / 2) * kQuarterHeight + kQuarterHeight / 2);
        if (std::abs(qRed(shown) - qRed(kBoxes[i])) > 60 || std::abs(qGreen(shown) - qGreen(kBoxes[i])) > 60
            || std::abs(qBlue(shown) - qBlue(kBoxes[i])) > 60)
            return false;
    }
    return true;
}

// Whether the next picture drawn shows every clip's box.
bool showsAll(const OvTest::CoreCanvas &scene, const QString &path)
{
    return showsAllIn(scene.readBack(path));
}

// Milliseconds from `clock`'s start until a picture shows all four clips, and
// the number of pictures taken; negative when none did.
double untilAllShown(const OvTest::CoreCanvas &scene, const QElapsedTimer &clock, const QString &shot,
                     int *pictures)
{
    for (*pictures = 1; *pictures <= kFrameTries; ++*pictures)
        if (showsAll(scene, shot))
            return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return -1;
}

// Fires the cores (opened or not) from `clock`'s start and closes them; the
// milliseconds to all shown and the pictures read go to the figures.
bool fireAndClose(IVideoPlayerCOM *player, std::vector<Core> &cores, const QElapsedTimer &clock, const QString &shot,
                  std::vector<double> *ms, std::vector<double> *pictures)
{
    OvTest::CoreCanvas scene(player, kQuarterWidth * 2, kQuarterHeight * 2);
    int read = 0;
    const double shown = scene.isMade() && fire(scene, cores) ? untilAllShown(scene, clock, shot, &read) : -1;
    for (Core &core : cores)
        closeCore(player, core);
    if (shown < 0)
        return false;
    ms->push_back(shown);
    pictures->push_back(read);
    return true;
}

struct Figures
{
    std::vector<double> cacheMs, cachedMs, uncachedMs, mpvMs, ffmpegMs;
    std::vector<double> cachedPictures, uncachedPictures;
    std::vector<double> preOpenCachedMs, preOpenUncachedMs;
};

bool runOnce(IVideoPlayerCOM *player, const QStringList &paths, const QString &shot, Figures *figures)
{
    std::vector<Core> cached;
    QElapsedTimer clock;
    clock.start();
    if (!cache(player, paths, &cached)) {
        std::fprintf(stderr, "the clips did not load ahead of firing\n");
        return false;
    }
    figures->cacheMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    clock.restart();
    if (!fireAndClose(player, cached, clock, shot, &figures->cachedMs, &figures->cachedPictures))
        return false;

    std::vector<Core> uncached;
    clock.restart();
    for (const QString &path : paths) {
        Core core;
        if (SUCCEEDED(player->CreateFile(&core.file)) && core.file)
            core.file->OpenFile(path.toStdWString().c_str());
        uncached.push_back(core);
    }
    if (!fireAndClose(player, uncached, clock, shot, &figures->uncachedMs, &figures->uncachedPictures))
        return false;

    for (const bool cachedFiring : {false, true}) {
        int read = 0;
        const double ms = PrePlanOpenFiring::fire(player, paths, shot, cachedFiring, showsAllIn, kQuarterWidth * 2,
                                                  kQuarterHeight * 2, &read);
        if (ms < 0) {
            std::fprintf(stderr, "the pre-open of the pre-plan showed no picture of all four clips\n");
            return false;
        }
        (cachedFiring ? figures->preOpenCachedMs : figures->preOpenUncachedMs).push_back(ms);
    }

    QList<QStringList> mpv, ffmpeg;
    for (const QString &path : paths) {
        mpv.append({"--no-config", "--really-quiet", "--vo=null", "--ao=null", "--frames=1", path});
        ffmpeg.append({"-nostdin", "-loglevel", "error", "-i", path, "-frames:v", "1", "-f", "null", "-"});
    }
    figures->mpvMs.push_back(runTogether(QStringLiteral("mpv"), mpv));
    figures->ffmpegMs.push_back(runTogether(QStringLiteral("ffmpeg"), ffmpeg));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OvTest::PlayerCoreLibrary::useLibrary(argc > 1 ? QString::fromLocal8Bit(argv[1]) : OvTest::playerCoreLibraryPath());
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player) {
        std::fprintf(stderr, "no player core: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < kClips; ++i) {
        paths.append(dir.filePath(QStringLiteral("clip%1.mp4").arg(i)));
        if (!makeClip(paths.last(), i)) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(paths.last()));
            return 1;
        }
    }
    Figures figures;
    const QString shot = dir.filePath(QStringLiteral("frame.png"));
    for (int run = 0; run < runs(); ++run) {
        if (!runOnce(player, paths, shot, &figures)) {
            std::fprintf(stderr, "run %d: no frame showed all four clips\n", run + 1);
            OvTest::PlayerCoreLibrary::close();
            return 1;
        }
    }
    OvTest::PlayerCoreLibrary::close();
    const double cached = BenchStats::median(figures.cachedMs), uncached = BenchStats::median(figures.uncachedMs);
    const double mpv = BenchStats::median(figures.mpvMs), ffmpeg = BenchStats::median(figures.ffmpegMs);
    std::printf("four full-HD clips, median of %d runs\n", runs());
    std::printf("  caching ahead of firing       %8.1f ms\n", BenchStats::median(figures.cacheMs));
    std::printf("  cached: firing to all shown   %8.1f ms (%.0f pictures read)\n", cached,
                BenchStats::median(figures.cachedPictures));
    std::printf("  uncached: firing to all shown %8.1f ms (%.0f pictures read)\n", uncached,
                BenchStats::median(figures.uncachedPictures));
    const double preOpenCached = BenchStats::median(figures.preOpenCachedMs);
    const double preOpenUncached = BenchStats::median(figures.preOpenUncachedMs);
    std::printf("  pre-open, cached: to shown    %8.1f ms\n", preOpenCached);
    std::printf("  pre-open, uncached: to shown  %8.1f ms\n", preOpenUncached);
    std::printf("  anchor mpv, first frame x4    %8.1f ms\n", mpv);
    std::printf("  anchor ffmpeg, first frame x4 %8.1f ms\n", ffmpeg);
    if (mpv > 0 && ffmpeg > 0)
        std::printf("  ratio cached/mpv %.2f, uncached/mpv %.2f, cached/ffmpeg %.2f, uncached/ffmpeg %.2f\n",
                    cached / mpv, uncached / mpv, cached / ffmpeg, uncached / ffmpeg);
    if (mpv > 0)
        std::printf("  ratio pre-open uncached/mpv %.2f (goal 1.5), pre-open cached %.1f frame intervals of 40 ms (goal 2)\n",
                    preOpenUncached / mpv, preOpenCached / 40.0);
    return 0;
}

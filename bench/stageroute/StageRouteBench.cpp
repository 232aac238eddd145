// One 1080p clip played on a stage's canvas into a 1920x1080 render window
// on a private X display (GlPaint presenting into the X window), once shown
// directly and once through the window's real texture (canvas to texture,
// texture to window), each in a child process of its own: CPU time per
// output frame while playing, and the child's peak resident memory. The
// direct route is the anchor of the texture route, in the same run; the
// ratio of the two is printed (goal: texture route <= 1.15 x direct). The
// texture route is measured at full opacity, as a cut shows it once its
// fade is done, and also at half opacity, as a fade shows it midway: there
// the texture is blended over the window, not copied onto it.
//
// While a route plays the child's main thread sleeps in its event loop and
// the frame counter wakes a few times a frame and leaves its own CPU time
// out, so the figure is the player's (every thread of it, the GL driver's
// included), not a polling loop's that both routes would pay. The render
// thread's own CPU time per frame is printed beside it.
// The routes run in turn, direct first, STAGE_ROUTE_ROUNDS times
// (default 3), so that a change of the machine's load between them reaches
// both; each round and the medians are printed, the ratio being that of the
// medians. STAGE_ROUTE_SECONDS sets the playing time per route and round
// (default 5).
//
// The peak memory also tells whether anything of the canvas's logical size
// (49920 x 27904, 5.3 GB as one picture) was ever allocated.
#include "common/BenchCpu.h"
#include "common/BenchStats.h"
#include "common/ChildPeak.h"
#include "support/OvTestPaths.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"
#include "stage/OvVideoPlayerBinding.h"

#include "media/OvFileMediaItem.h"
#include "process/OvXvfbDisplay.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

int seconds()
{
    const char *text = std::getenv("STAGE_ROUTE_SECONDS");
    return std::clamp(text ? std::atoi(text) : 5, 2, 600);
}

int rounds()
{
    const char *text = std::getenv("STAGE_ROUTE_ROUNDS");
    return std::clamp(text ? std::atoi(text) : 3, 1, 50);
}

// Waits `ms` in the event loop, asleep between events.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the frames the player composes, from its frame clock, on a thread
// of its own that wakes four times a frame at 60 Hz; its CPU time is kept
// so that the measured span can leave it out.
class FrameCounter
{
public:
    explicit FrameCounter(IVideoPlayerCOM *player) : m_player(player), m_thread([this] { run(); }) {}
    ~FrameCounter() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int frames() const { return m_frames.load(); }
    double cpuSeconds() const { return m_cpuSeconds.load(); }

private:
    void run()
    {
        const double cpuStart = BenchCpu::threadSeconds();
        int64_t last = -1;
        while (!m_stop.load()) {
            int64_t now = 0;
            if (SUCCEEDED(m_player->GetFrameTime(&now)) && now != last) {
                if (last >= 0)
                    m_frames.fetch_add(1);
                last = now;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        m_cpuSeconds = BenchCpu::threadSeconds() - cpuStart;
    }

    IVideoPlayerCOM *m_player;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_frames{0};
    std::atomic<double> m_cpuSeconds{0};
    std::thread m_thread;
};

// The child: plays the clip by the route and writes "<frames> <cpu seconds>
// <render thread cpu seconds>" of the measured span into the result file.
int playRoute(int argc, char **argv, const QByteArray &route, const QString &clip, const QString &resultFile)
{
    QApplication app(argc, argv);
    InvokerHelper::initOnLoad();
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("RenderEngine"), 3);   // GlPaint
    settings->setConfigValue(QStringLiteral("SyncFPS"), 3);
    OvVideoPlayerBinding binding(OvTest::playerCoreLibraryPath());
    OvVideoPlayerLoader::install(&binding);
    IVideoPlayerCOM *player = binding.player();
    if (!player) {
        std::fprintf(stderr, "no player core: %s\n", qPrintable(binding.missingPlayerReason()));
        return 2;
    }
    int status = 3;
    {
        OvFileMediaItem media(MT_Video, createGuid(), clip);
        media.initialize();
        QWidget widget;
        widget.setGeometry(0, 0, kWidth, kHeight);
        widget.show();
        spin(500);
        OvRenderWindow window(&widget);
        window.setName(QStringLiteral("Bench"));
        window.resize(kWidth, kHeight);
        OvStageItem stage(createGuid(), QStringLiteral("Bench"));
        OvProgramItem program(createGuid(), QStringLiteral("Clip"));
        program.createProgCoreObj(player);
        program.open(&stage, true);
        OvCanvasItem *canvas = program.renderCanvas();
        auto layer = program.addLayer(createGuid(), QStringLiteral("layer"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
        record.position = OvPointRectGeometry::rectAt(0, 0, kWidth, kHeight);
        auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
        program.addProgFile(layer.get(), file, true);
        st_RenderRectInfo shown;
        shown.owner = canvas;
        shown.source = canvas->coreTarget();
        shown.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
        shown.destination = &window;
        shown.coordinateSpace = st_RenderRectInfo::WindowSpace;
        shown.srcRect = OvPointRectGeometry::rectAt(0, 0, kWidth, kHeight);
        shown.dstRect = OvPointRectGeometry::rectAt(0, 0, kWidth, kHeight);
        shown.group = st_RenderRectInfo::GroupCanvasToWindow;
        OvRenderRectManager::instance()->addRenderRect(shown);
        if (route != "direct") {
            // As a stage's cut or fade routes it: the texture drawn over the
            // window without its alpha, after the fade or halfway through it.
            player->FreezeRender();
            if (OvRenderRectBase *whole = canvas->routeThroughRealTexture(&window, true)) {
                whole->setAlphaChannelEnabled(false);
                if (route == "fading") {
                    const VIDEO_PROPERTY half{0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
                    whole->setVideoProperty(half, true);
                }
            }
            player->UnfreezeRender();
        }
        program.play(0);
        spin(1500);   // the decoder settles

        const int renderThread = BenchCpu::threadIdNamed("MainLoopRender");
        const double renderBefore = BenchCpu::threadSecondsOf(renderThread);
        const double cpuBefore = BenchCpu::processSeconds();
        FrameCounter counter(player);
        spin(seconds() * 1000);
        counter.stop();
        const double cpu = BenchCpu::processSeconds() - cpuBefore - counter.cpuSeconds();
        const double render = BenchCpu::threadSecondsOf(renderThread) - renderBefore;
        program.pause(0);
        QFile result(resultFile);
        if (counter.frames() > 0 && result.open(QIODevice::WriteOnly)) {
            result.write(QByteArray::number(counter.frames()) + ' ' + QByteArray::number(cpu, 'f', 6) + ' '
                         + QByteArray::number(renderThread ? render : 0.0, 'f', 6));
            status = 0;
        }
        program.close();
    }
    OvVideoPlayerLoader::install(nullptr);
    return status;
}

struct Figures
{
    bool ok = false;
    int frames = 0;
    double cpuPerFrameMs = 0;
    double renderPerFrameMs = 0;   // the render thread alone
    double peakMb = 0;
};

Figures runChild(const char *self, const char *route, const QString &clip, const QTemporaryDir &dir)
{
    const QString resultFile = dir.filePath(QStringLiteral("result-") + QLatin1String(route));
    const ChildPeak::Run run =
        ChildPeak::run({self, "--child", route, clip.toStdString(), resultFile.toStdString()}, true);
    Figures figures;
    QFile result(resultFile);
    if (!run.ok || !result.open(QIODevice::ReadOnly))
        return figures;
    const QList<QByteArray> words = result.readAll().split(' ');
    figures.frames = words.value(0).toInt();
    figures.cpuPerFrameMs = figures.frames > 0 ? words.value(1).toDouble() * 1000.0 / figures.frames : 0;
    figures.renderPerFrameMs = figures.frames > 0 ? words.value(2).toDouble() * 1000.0 / figures.frames : 0;
    figures.peakMb = run.peakMb;
    figures.ok = figures.frames > 0;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--child")
        return playRoute(1, argv, QByteArray(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QString::fromLocal8Bit(argv[4]));

    QCoreApplication app(argc, argv);
    OvXvfbDisplay display;
    if (!display.start(kWidth, kHeight, 24)) {
        std::printf("stage route bench skipped: no X display (%s)\n", qPrintable(display.lastError()));
        return 0;
    }
    const QProcessEnvironment env = display.environment();
    qputenv("DISPLAY", env.value(QStringLiteral("DISPLAY")).toLocal8Bit());
    qputenv("XAUTHORITY", env.value(QStringLiteral("XAUTHORITY")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip1080.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=1920x1080:rate=30:duration=%1").arg(seconds() + 10), "-c:v",
                  "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip});
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) {
        std::printf("stage route bench: ffmpeg failed\n");
        return 1;
    }
    std::vector<Figures> direct, texture, fading;
    std::printf("1080p clip in a 1920x1080 window, %d s per route, %d rounds\n", seconds(), rounds());
    std::printf("%-28s %8s %16s %18s %14s\n", "route", "frames", "CPU ms/frame", "render thread ms", "peak RSS MB");
    const auto print = [](const char *name, const Figures &f) {
        std::printf("%-28s %8d %16.3f %18.3f %14.1f\n", name, f.frames, f.cpuPerFrameMs, f.renderPerFrameMs, f.peakMb);
    };
    for (int round = 0; round < rounds(); ++round) {
        direct.push_back(runChild(argv[0], "direct", clip, dir));
        texture.push_back(runChild(argv[0], "texture", clip, dir));
        fading.push_back(runChild(argv[0], "fading", clip, dir));
        if (!direct.back().ok || !texture.back().ok || !fading.back().ok) {
            std::printf("stage route bench: a route did not play (direct %d, texture %d, fading %d)\n",
                        direct.back().ok, texture.back().ok, fading.back().ok);
            return 1;
        }
        print("direct (anchor)", direct.back());
        print("through the real texture", texture.back());
        print("  the texture half faded", fading.back());
    }
    const auto median = [](const std::vector<Figures> &all, double Figures::*field) {
        std::vector<double> values;
        for (const Figures &f : all)
            values.push_back(f.*field);
        return BenchStats::median(values);
    };
    const auto medianOf = [&median](const std::vector<Figures> &all) {
        Figures m;
        std::vector<double> frames;
        for (const Figures &f : all)
            frames.push_back(f.frames);
        m.frames = int(BenchStats::median(frames));
        m.cpuPerFrameMs = median(all, &Figures::cpuPerFrameMs);
        m.renderPerFrameMs = median(all, &Figures::renderPerFrameMs);
        m.peakMb = median(all, &Figures::peakMb);
        return m;
    };
    const Figures d = medianOf(direct);
    const Figures t = medianOf(texture);
    const Figures f = medianOf(fading);
    std::printf("medians:\n");
    print("direct (anchor)", d);
    print("through the real texture", t);
    print("  the texture half faded", f);
    std::printf("ratio texture / direct: CPU per frame %.3f (goal <= 1.15), render thread %.3f, frames %.3f, "
                "peak memory %.3f\n",
                t.cpuPerFrameMs / d.cpuPerFrameMs, d.renderPerFrameMs > 0 ? t.renderPerFrameMs / d.renderPerFrameMs : 0.0,
                double(t.frames) / d.frames, t.peakMb / d.peakMb);
    std::printf("ratio half faded / direct: CPU per frame %.3f, render thread %.3f, frames %.3f\n",
                f.cpuPerFrameMs / d.cpuPerFrameMs, d.renderPerFrameMs > 0 ? f.renderPerFrameMs / d.renderPerFrameMs : 0.0,
                double(f.frames) / d.frames);
    return 0;
}

// The real stage rendered on the real player core (software device, a fixed
// 30 frames a second) to two 1920 x 1080 outputs side by side, with one
// picture placed across both screens:
// - stage alone: no window shows it;
// - with the echo window and one simulated monitor per output, which show
//   the screens' regions of the stage's canvases;
// - anchor, in the same run: the same canvas rectangles (same sources and
//   corners) made bare, drawn by the core into as many plain native windows
//   of the same sizes.
// Render time per frame is the CPU the process spends off the main thread
// per rendered frame; the main thread's CPU is shown beside it. Goal: with
// the echo and the monitors at most 1.2 x the anchor, the main thread under
// 5 % of a core. ECHO_RENDER_SECONDS sets each phase's length (default 3).
#include "common/BenchSoftwareCore.h"

#include "ui/programeditor/OvProgramEchoContainer.h"
#include "ui/programeditor/OvProgramEchoWidget.h"

#include "clock/OvThreadCpuTime.h"
#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvScreenItem.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double phaseSeconds()
{
    const char *text = std::getenv("ECHO_RENDER_SECONDS");
    return std::max(1.0, text ? std::atof(text) : 3.0);
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

OvStageItem *makeBenchStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

struct Figures
{
    double renderMsPerFrame = 0;
    double mainCpuPercent = 0;
    double fps = 0;
};

// Runs the event loop for the phase; the core renders meanwhile.
Figures measure(IVideoPlayerCOM *player)
{
    // Let the rates settle on what the phase shows.
    QEventLoop settle;
    QTimer::singleShot(1200, &settle, &QEventLoop::quit);
    settle.exec();
    const double seconds = phaseSeconds();
    const double processBefore = processCpuSeconds();
    const double mainBefore = OvThreadCpuTime::seconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const double main = OvThreadCpuTime::seconds() - mainBefore;
    const double offMain = processCpuSeconds() - processBefore - main;
    int32_t fps = 0;
    player->GetRenderFPS(&fps);
    Figures f;
    f.fps = fps;
    const double frames = std::max(1.0, double(fps) * elapsed);
    f.renderMsPerFrame = 1000.0 * offMain / frames;
    f.mainCpuPercent = 100.0 * main / elapsed;
    return f;
}

st_MonitorInfoStru benchRecord(const QString &name, int x)
{
    st_MonitorInfoStru record;
    record.guid = createGuid();
    record.name = name;
    record.position = OvPointRectGeometry::rectAt(x, 0, 1920, 1080);
    record.posInSrceenMangeDlg = record.position;
    record.width = 1920;
    record.height = 1080;
    record.sysrect = QRect(x, 0, 1920, 1080);
    return record;
}

struct Scene
{
    QTemporaryDir dir;
    std::unique_ptr<OvFileMediaItem> media;
    std::unique_ptr<OvProgramItem> program;
    std::unique_ptr<OvProgramEchoContainer> echo;
    QList<OvMonitorItem *> outputs;
    QList<OvAnalogMonitor *> monitors;
    OvStageItem *real = nullptr;

    bool build(IVideoPlayerCOM *player)
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("EnableEchoRender"), true);
        OvMonitorManager::instance()->setRegistry(
            std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        OvSetStageRegistry(new OvHostStageRegistry(makeBenchStage));
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        if (!real)
            return false;
        for (int i = 0; i < 2; ++i) {
            // The manager announces each output and screen to the views.
            outputs.append(OvMonitorManager::instance()->addMonitor(benchRecord(QStringLiteral("O%1").arg(i), 1920 * i)));
            OvMonitorManager::instance()->addScreen(benchRecord(QStringLiteral("S%1").arg(i), 1920 * i));
        }
        QImage picture(3840, 1080, QImage::Format_RGB32);
        picture.fill(QColor(30, 110, 200));
        QPainter(&picture).fillRect(QRect(0, 0, 1920, 1080), QColor(230, 80, 40));
        const QString path = dir.filePath(QStringLiteral("stage.png"));
        if (!picture.save(path))
            return false;
        media = std::make_unique<OvFileMediaItem>(MT_Picture, createGuid(), path);
        media->initialize();
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("bench"));
        program->setFromPreplan(createGuid(), 1);
        if (!program->createProgCoreObj(player))
            return false;
        return true;
    }
    // The echo window and a simulated monitor per output, made before the
    // program opens: the canvas it brings reaches them as the product's do.
    void showWindows()
    {
        echo = std::make_unique<OvProgramEchoContainer>();
        echo->resize(800, 280);
        echo->show();
        for (OvMonitorItem *output : qAsConst(outputs)) {
            OvAnalogMonitor *window = OvMonitorManager::instance()->acquireAnalogMonitor();
            window->bindOutput(output);
            window->updatePlayErea(true);
            monitors.append(window);
        }
    }
    bool openProgram()
    {
        program->open(real, true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("l"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media.get());
        record.position = OvPointRectGeometry::rectAt(0, 0, 3840, 1080);
        auto file = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
        if (!program->addProgFile(layer.get(), file, true))
            return false;
        program->play(0);
        QApplication::processEvents();
        return true;
    }
    void hideWindows()
    {
        for (OvAnalogMonitor *window : qAsConst(monitors))
            OvMonitorManager::instance()->releaseAnalogMonitor(window);
        monitors.clear();
        echo.reset();
        QApplication::processEvents();
    }
    ~Scene()
    {
        hideWindows();
        if (program)
            program->close();
        program.reset();
        OvStageManager::instance()->setImplementation({});
        OvMonitorManager::instance()->clearAll();
        OvMonitorManager::instance()->setRegistry(nullptr);
    }
};

// What one window of the scene draws: its size and its visible canvas
// rectangles.
struct WindowLoad
{
    QSize size;
    QList<st_RenderRectInfo> rects;
};

WindowLoad loadOf(const QSize &size, const QList<OvRenderRectBase *> &rects)
{
    WindowLoad load{size, {}};
    for (OvRenderRectBase *rect : rects)
        if (rect->isVisible() && rect->info().sourceKind == st_RenderRectInfo::SourceCanvasTarget)
            load.rects.append(rect->info());
    return load;
}

// Plain native windows of the same sizes, each drawing the same canvas
// rectangles (same sources, same source and destination corners) as the
// window it stands for.
struct BareWindows
{
    std::vector<std::unique_ptr<QWidget>> widgets;
    std::vector<std::unique_ptr<OvRenderWindow>> windows;
    QList<OvRenderRectBase *> rects;

    void add(const WindowLoad &load)
    {
        const QSize size = load.size;
        auto widget = std::make_unique<QWidget>();
        widget->setAttribute(Qt::WA_NativeWindow);
        widget->resize(size);
        widget->show();
        auto window = std::make_unique<OvRenderWindow>(widget.get());
        window->resize(size.width(), size.height());
        for (const st_RenderRectInfo &shown : load.rects) {
            st_RenderRectInfo info;
            info.source = shown.source;
            info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
            info.coordinateSpace = st_RenderRectInfo::WindowSpace;
            info.destination = window.get();
            info.srcRect = shown.srcRect;
            info.dstRect = shown.dstRect;
            info.visible = true;
            if (OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info)) {
                rect->setVisible(true, true);
                rects.append(rect);
            }
        }
        widgets.push_back(std::move(widget));
        windows.push_back(std::move(window));
    }
    ~BareWindows()
    {
        OvRenderRectManager::instance()->removeRenderRects(rects);
        windows.clear();
        widgets.clear();
    }
};

void printRow(const char *name, const Figures &f, const Figures &anchor)
{
    std::printf("%-40s %10.3f %10.3f %8.2f %9.2f%% %6.0f\n", name, f.renderMsPerFrame, anchor.renderMsPerFrame,
                anchor.renderMsPerFrame > 0 ? f.renderMsPerFrame / anchor.renderMsPerFrame : 0.0, f.mainCpuPercent,
                f.fps);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OvConfiger::instance()->setConfigValue(QStringLiteral("FPSFixed"), true);
    OvConfiger::instance()->setConfigValue(QStringLiteral("FPS"), 30);
    std::unique_ptr<OvVideoPlayerBinding> binding(BenchSoftwareCore::install());
    if (!binding)
        return 1;
    IVideoPlayerCOM *player = binding->player();
    Figures alone, shown, anchor;
    int rects = 0;
    {
        Scene scene;
        if (!scene.build(player)) {
            std::fprintf(stderr, "the stage scene could not be built\n");
            return 1;
        }
        scene.showWindows();
        if (!scene.openProgram()) {
            std::fprintf(stderr, "the picture could not be placed\n");
            return 1;
        }
        // The picture's decode and upload are over before anything is timed.
        QEventLoop placed;
        QTimer::singleShot(3000, &placed, &QEventLoop::quit);
        placed.exec();
        shown = measure(player);
        QList<WindowLoad> loads{loadOf(scene.echo->view()->size(), scene.echo->view()->screenRects())};
        for (OvAnalogMonitor *window : qAsConst(scene.monitors))
            loads.append(loadOf(window->size(), window->screenViews()));
        scene.hideWindows();
        alone = measure(player);
        {
            BareWindows bare;
            for (const WindowLoad &load : qAsConst(loads))
                bare.add(load);
            rects = bare.rects.size();
            anchor = measure(player);
        }
    }
    std::printf("real stage on two outputs, %d canvas rectangles drawn into windows\n", rects);
    std::printf("%-40s %10s %10s %8s %10s %6s\n", "phase", "ms/frame", "anchor", "ratio", "main CPU", "fps");
    printRow("stage with echo and two monitors", shown, anchor);
    printRow("stage alone (no window)", alone, anchor);
    printRow("anchor: bare rectangles, plain windows", anchor, anchor);
    std::printf("goals: echo and monitors <= 1.2 x the anchor, main thread under 5%% of a core\n");
    return 0;
}

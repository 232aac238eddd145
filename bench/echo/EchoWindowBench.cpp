// The echo window on the real player core with two screens side by side and
// the real stage holding four programs (five canvases with the background),
// so the view draws ten screen regions and its background:
// - relayout: the view resized by one pixel, back and forth; each resize
//   recomputes the echo mapping and places every region, as a resize of the
//   work page does. Anchor, in the same run: the bare updates of the same
//   render rectangles (the player core's part alone).
// - main thread: its CPU over a few seconds of the event loop while the
//   echo window shows (its level bar polls every 100 ms), beside a bare event
//   loop of the same length. The goal is under 5 % of one core.
// - screen wall: see EchoScreenWall.h.
// ECHO_BENCH_ROUNDS sets the rounds (median; default 5).
#include "EchoScreenWall.h"

#include "common/BenchSoftwareCore.h"
#include "common/BenchStats.h"

#include "ui/programeditor/OvProgramEchoContainer.h"
#include "ui/programeditor/OvProgramEchoWidget.h"

#include "clock/OvThreadCpuTime.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "programs/OvProgramItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kResizes = 200;
constexpr int kPrograms = 4;
constexpr int kLoopMs = 3000;

int rounds()
{
    const char *text = std::getenv("ECHO_BENCH_ROUNDS");
    return std::max(1, text ? std::atoi(text) : 5);
}

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

struct Scene
{
    std::unique_ptr<OvProgramEchoContainer> echo;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    OvStageItem *real = nullptr;

    bool build()
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("EnableEchoRender"), true);
        OvMonitorManager::instance()->setRegistry(
            std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        echo = std::make_unique<OvProgramEchoContainer>();
        echo->resize(800, 280);
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        if (!real)
            return false;
        for (int i = 0; i < kPrograms; ++i) {
            auto program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("p%1").arg(i));
            program->setFromPreplan(createGuid(), 1);
            if (!program->createProgCoreObj(OvVideoPlayerLoader::instance()->player()))
                return false;
            program->open(real, true);
            programs.push_back(std::move(program));
        }
        for (int i = 0; i < 2; ++i) {
            st_MonitorInfoStru record;
            record.guid = createGuid();
            record.name = QStringLiteral("S%1").arg(i);
            record.position = OvPointRectGeometry::rectAt(1920 * i, 0, 1920, 1080);
            record.posInSrceenMangeDlg = record.position;
            // The manager announces the screen to the view.
            OvMonitorManager::instance()->addScreen(record);
        }
        echo->show();
        QApplication::processEvents();
        return view()->screenRects().size() == 2 * (kPrograms + 1);
    }
    ~Scene()
    {
        for (auto &program : programs)
            program->close();
        programs.clear();
        echo.reset();
        OvStageManager::instance()->setImplementation({});
        OvMonitorManager::instance()->clearAll();
        OvMonitorManager::instance()->setRegistry(nullptr);
    }
    OvProgramEchoWidget *view() const { return echo->view(); }
};

// Microseconds per resize of the view.
double relayoutUs(Scene &scene)
{
    OvProgramEchoWidget *view = scene.view();
    const QSize base = view->size();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kResizes; ++i) {
        view->resize(base.width() + (i % 2), base.height());
        QApplication::sendPostedEvents(view, QEvent::Resize);
    }
    return double(timer.nsecsElapsed()) / 1000.0 / kResizes;
}

// The player core's part alone: the same rectangles updated as they are.
double bareUpdatesUs(Scene &scene)
{
    QList<OvRenderRectBase *> rects = scene.view()->screenRects();
    rects.append(scene.view()->backgroundRect());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kResizes; ++i)
        for (OvRenderRectBase *rect : qAsConst(rects))
            rect->update(true);
    return double(timer.nsecsElapsed()) / 1000.0 / kResizes;
}

// The player core's part of a resize: the render target resized, then the
// same rectangles updated.
double coreResizeUs(Scene &scene)
{
    OvRenderWindow *window = scene.view()->renderWindow();
    QList<OvRenderRectBase *> rects = scene.view()->screenRects();
    rects.append(scene.view()->backgroundRect());
    const QSize base = scene.view()->size();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kResizes; ++i) {
        window->resize(base.width() + (i % 2), base.height());
        for (OvRenderRectBase *rect : qAsConst(rects))
            rect->update(true);
    }
    return double(timer.nsecsElapsed()) / 1000.0 / kResizes;
}

// The same with Qt's own part: a bare frame of the view's size with a native
// child that follows it, resized alike, plus the core's updates.
double bareWidgetResizeUs(Scene &scene)
{
    QFrame frame;
    auto *surface = new QWidget(&frame);
    surface->setAttribute(Qt::WA_NativeWindow);
    frame.resize(scene.view()->size());
    frame.show();
    QApplication::processEvents();
    QList<OvRenderRectBase *> rects = scene.view()->screenRects();
    rects.append(scene.view()->backgroundRect());
    const QSize base = frame.size();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kResizes; ++i) {
        frame.resize(base.width() + (i % 2), base.height());
        QApplication::sendPostedEvents(&frame, QEvent::Resize);
        surface->setGeometry(frame.rect());
        for (OvRenderRectBase *rect : qAsConst(rects))
            rect->update(true);
    }
    return double(timer.nsecsElapsed()) / 1000.0 / kResizes;
}

// Per cent of one core the main thread spends over the loop.
double loopCpuPercent()
{
    const double cpuBefore = OvThreadCpuTime::seconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(kLoopMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = OvThreadCpuTime::seconds() - cpuBefore;
    return 100.0 * cpu / (double(wall.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<OvVideoPlayerBinding> binding(BenchSoftwareCore::install());
    if (!binding)
        return 1;
    double echoCpu = 0, bareCpu = 0;
    std::vector<double> relayout, bare, core, widget;
    {
        Scene scene;
        if (!scene.build()) {
            std::fprintf(stderr, "the echo scene could not be built\n");
            return 1;
        }
        for (int r = 0; r < rounds(); ++r) {
            relayout.push_back(relayoutUs(scene));
            bare.push_back(bareUpdatesUs(scene));
            core.push_back(coreResizeUs(scene));
            widget.push_back(bareWidgetResizeUs(scene));
        }
        echoCpu = loopCpuPercent();
        scene.echo->hide();
        bareCpu = loopCpuPercent();
    }
    const double a = BenchStats::median(relayout);
    const double b = BenchStats::median(bare);
    std::printf("%-34s %12s %28s %8s\n", "echo window (10 regions)", "echo (us)", "anchor: bare rect updates (us)",
                "ratio");
    const double c = BenchStats::median(core);
    std::printf("%-34s %12.1f %28.1f %8.2f\n", "relayout per resize", a, b, b > 0 ? a / b : 0.0);
    std::printf("%-34s %12.1f %28.1f %8.2f\n", "  anchor with the target resize", a, c, c > 0 ? a / c : 0.0);
    const double w = BenchStats::median(widget);
    std::printf("%-34s %12.1f %28.1f %8.2f\n", "  anchor with a bare Qt resize", a, w, w > 0 ? a / w : 0.0);
    std::printf("%-34s %11.2f%% %27.2f%% %8s\n", "main thread CPU while shown", echoCpu, bareCpu, "");
    std::printf("goals: relayout ratio <= 1.2, main thread under 5%% of a core\n");
    runEchoScreenWall();
    return 0;
}

// Loading a project's output layout: 16 outputs of 1920 x 1080 in a 4 x 4
// grid, each split into 16 screens (256 screens), read by the output manager
// (loadPack, through the host's registry) and shown in 16 simulated monitor
// windows (one view of each screen on a real-stage canvas: 256 render items
// of the real player core), as one batch. The anchor makes the same 256
// render rectangles (same source, destinations and corners) bare through the
// rectangle manager in the same run. That anchor reads no layout and opens
// no window, so the goal (at most 1.5 times) is taken against a second, fair
// anchor, which does the
// least the load and show needs, bare, in the same run: the layout's
// records read once (every value taken, the corner lists parsed), one
// top-level window per output with a native play area and a player-core
// render target bound to it at the window's size, and the same rectangles
// made bare into those targets. A partly built
// frame is one the core composes while the batch is half made: the batch
// runs inside one render freeze, and the core's frame clock is watched
// meanwhile; the line says how many frames it composed and whether any of
// them could show a part of the batch (only if the freeze was not held).
#include "MonitorLayoutBench.h"

#include "BenchPlayer.h"
#include "common/BenchStats.h"
#include "clock/OvThreadCpuTime.h"

#include "OvHostMonitorRegistry.h"
#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvRealStageCanvases.h"
#include "stage/OvRenderFreeze.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvStageItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"
#include "support/OvInstalledPlayer.h"
#include "support/OvPlayerCoreLibrary.h"

#include "invoker/InvokerHelper.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "stage/OvAbstractRenderObject.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRepeats = 15;
// More repeats for a profile: OV_BENCH_LAYOUT_REPEATS.
int layoutRepeats()
{
    const int asked = qEnvironmentVariableIntValue("OV_BENCH_LAYOUT_REPEATS");
    return asked > 0 ? asked : kRepeats;
}
constexpr int kGrid = 4;
constexpr int kSplit = 4;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using CorePlayer = OvTest::InstalledPlayer;
using Stage = OvTest::StageCanvasList;

OvDataPack layoutPack()
{
    OvDataPack layout, orvane, outputs, screens;
    layout.setName(QStringLiteral("MonitorLayout"));
    orvane.setName(QStringLiteral("Orvane"));
    outputs.setName(QStringLiteral("Monitors"));
    screens.setName(QStringLiteral("Screens"));
    const double cellWidth = double(kWidth) / kSplit, cellHeight = double(kHeight) / kSplit;
    for (int o = 0; o < kGrid * kGrid; ++o) {
        const double left = (o % kGrid) * kWidth, top = (o / kGrid) * kHeight;
        st_MonitorInfoStru output;
        output.guid = QStringLiteral("{output-%1}").arg(o);
        output.name = QStringLiteral("Output%1").arg(o + 1);
        output.position = output.posInSrceenMangeDlg = OvPointRectGeometry::rectAt(left, top, kWidth, kHeight);
        OvDataPack item;
        item.setName(QStringLiteral("monitor"));
        output.toPack(item);
        outputs.appendChild(item);
        for (int s = 0; s < kSplit * kSplit; ++s) {
            st_MonitorInfoStru screen;
            screen.guid = QStringLiteral("{screen-%1-%2}").arg(o).arg(s);
            screen.name = QStringLiteral("Screen%1-%2").arg(o + 1).arg(s + 1);
            screen.width = float(cellWidth);
            screen.height = float(cellHeight);
            screen.posInSrceenMangeDlg = OvPointRectGeometry::rectAt(left + (s % kSplit) * cellWidth,
                                                                     top + (s / kSplit) * cellHeight, cellWidth,
                                                                     cellHeight);
            // Each screen shows its cell of the canvas.
            screen.position = OvPointRectGeometry::rectAt((s % kSplit) * cellWidth, (s / kSplit) * cellHeight,
                                                          cellWidth, cellHeight);
            OvDataPack packed;
            packed.setName(QStringLiteral("screen"));
            screen.toPack(packed);
            screens.appendChild(packed);
        }
    }
    orvane.appendChild(outputs);
    orvane.appendChild(screens);
    layout.appendChild(orvane);
    return layout;
}

// Counts the frames the core composes while the flag is up.
class FrameWatch
{
public:
    explicit FrameWatch(IVideoPlayerCOM *player) : m_player(player)
    {
        m_thread = std::thread([this] {
            int64_t last = -1;
            while (!m_stop) {
                int64_t now = 0;
                if (m_watching && m_player->GetFrameTime(&now) == S_OK) {
                    if (last >= 0 && now != last)
                        ++m_frames;
                    last = now;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~FrameWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    void watch(bool on) { m_watching = on; }
    int frames() const { return m_frames; }

private:
    IVideoPlayerCOM *m_player;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_watching{false};
    std::atomic<int> m_frames{0};
    std::thread m_thread;
};

// The least a window shown by the player core needs: a frameless top-level
// window with a native child, and a render target bound to the child at the
// window's size.
class BareWindow : public OvAbstractRenderObject
{
public:
    BareWindow(IVideoPlayerCOM *player, const QSize &size)
        : m_player(player), m_window(nullptr, Qt::Window | Qt::Tool | Qt::FramelessWindowHint), m_area(&m_window)
    {
        m_window.setAttribute(Qt::WA_NativeWindow);
        m_window.resize(size);
        m_area.setAttribute(Qt::WA_NativeWindow);
        m_area.resize(size);
        if (FAILED(player->CreateRenderTarget(&m_target)) || !m_target) {
            m_target = nullptr;
            return;
        }
        m_target->BindWindow(HWND(m_area.winId()));
        m_target->SetSize(size.width(), size.height());
    }
    ~BareWindow() override { releaseCore(); }
    IOrvaneRenderObject *renderObject() override { return m_target; }
    void releaseCore() override
    {
        if (!m_target)
            return;
        m_player->RemoveRenderTarget(m_target);
        m_target->Release();
        m_target = nullptr;
    }

private:
    IVideoPlayerCOM *m_player;
    QWidget m_window;
    QWidget m_area;
    IOrvaneRenderTarget *m_target = nullptr;
};

// The layout's records read bare: every value taken once, a text as it is
// and a comma list parsed into its numbers, a number as a number.
double readBare(const OvDataPack &layout)
{
    double sum = 0;
    for (const OvDataPack &group : layout.childAt(0).children())
        for (const OvDataPack &record : group.children())
            record.forEachValue([&sum](const QString &, const QVariant &value) {
                if (value.userType() != QMetaType::QString) {
                    sum += value.toDouble();
                    return;
                }
                const QString text = value.toString();
                if (!text.contains(QLatin1Char(','))) {
                    sum += text.size();
                    return;
                }
                for (const QStringRef &piece : text.splitRef(QLatin1Char(',')))
                    sum += piece.toDouble();
            });
    return sum;
}

} // namespace

void monitorLayoutBench()
{
    std::printf("Output layout of %d outputs and %d screens on the real player core, beside the same render "
                "rectangles made bare\n",
                kGrid * kGrid, kGrid * kGrid * kSplit * kSplit);
    // Developer lines off, as the product's application starts (the core
    // writes one per render target setting, on both sides).
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    IVideoPlayerCOM *player = startBenchPlayer();
    if (!player) {
        QLoggingCategory::setFilterRules(QString());
        return;
    }
    BenchPlayer loader(player);
    OvTest::CoreCanvas canvasCore(player, kWidth, kHeight);
    OvTest::ProgramCanvas canvas(canvasCore.target(), QStringLiteral("Main"));
    Stage stage;
    stage.canvases = {&canvas};
    OvRealStageCanvases::install(&stage);
    OvMonitorManager *manager = OvMonitorManager::instance();
    manager->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    const OvDataPack layout = layoutPack();
    FrameWatch watch(player);

    // Besides the wall clock, this thread's CPU time on both sides: on a
    // loaded machine it leaves out the time spent waiting for a core.
    std::vector<double> ours, bare, loads, oursCpu, bareCpu, fair, fairCpu;
    volatile double bareSum = 0;
    int views = 0, frames = 0;
    double acquires = 0, binds = 0;
    bool frozen = true;
    const int repeats = layoutRepeats();
    for (int repeat = 0; repeat < repeats; ++repeat) {
        QElapsedTimer timer;
        watch.watch(true);
        timer.start();
        double cpu = OvThreadCpuTime::seconds();
        {
            OvRenderFreeze batch;
            frozen = frozen && batch.isFrozenHere();
            if (!batch.isFrozenHere())
                std::printf("  repeat %d: the core refused the freeze\n", repeat);
            manager->loadPack(layout);
            loads.push_back(timer.nsecsElapsed() / 1e9);
            for (OvMonitorItem *output : manager->monitors()) {
                QElapsedTimer part;
                part.start();
                OvAnalogMonitor *window = manager->acquireAnalogMonitor();
                acquires += part.nsecsElapsed() / 1e6;
                part.restart();
                window->bindOutput(output);
                binds += part.nsecsElapsed() / 1e6;
            }
        }
        ours.push_back(timer.nsecsElapsed() / 1e9);
        oursCpu.push_back(OvThreadCpuTime::seconds() - cpu);
        watch.watch(false);
        frames = watch.frames();
        views = 0;
        std::vector<std::pair<int, st_RenderRectInfo>> records;
        std::vector<QSize> sizes;
        for (const auto &window : manager->analogMonitorsInUse()) {
            for (OvRenderRectBase *view : window->screenViews()) {
                ++views;
                st_RenderRectInfo info = view->info();
                info.owner = nullptr;
                info.renderItem = nullptr;
                records.push_back({int(sizes.size()), info});
            }
            sizes.push_back(window->size());
        }

        // The anchor: the same rectangles, made bare.
        QList<OvRenderRectBase *> made;
        timer.restart();
        cpu = OvThreadCpuTime::seconds();
        for (const auto &record : records)
            made << OvRenderRectManager::instance()->addRenderRect(record.second);
        bare.push_back(timer.nsecsElapsed() / 1e9);
        bareCpu.push_back(OvThreadCpuTime::seconds() - cpu);
        OvRenderRectManager::instance()->removeRenderRects(made);

        // The fair anchor: the records read, the windows opened and the
        // rectangles made into them, all bare.
        made.clear();
        std::vector<std::unique_ptr<BareWindow>> windows;
        timer.restart();
        cpu = OvThreadCpuTime::seconds();
        bareSum = bareSum + readBare(layout);
        for (const QSize &size : sizes)
            windows.push_back(std::make_unique<BareWindow>(player, size));
        for (auto record : records) {
            record.second.destination = windows.at(size_t(record.first)).get();
            made << OvRenderRectManager::instance()->addRenderRect(record.second);
        }
        fair.push_back(timer.nsecsElapsed() / 1e9);
        fairCpu.push_back(OvThreadCpuTime::seconds() - cpu);
        OvRenderRectManager::instance()->removeRenderRects(made);
        windows.clear();
        manager->clearAll();
        // The core takes a frame to thaw; a layout is not loaded twice in it.
        QThread::msleep(200);
    }
    const double o = BenchStats::median(ours), b = BenchStats::median(bare);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (rectangles alone: no layout read, no window)\n",
                "load and show", o * 1e3, b * 1e3, o / b);
    const double oc = BenchStats::median(oursCpu), bc = BenchStats::median(bareCpu);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (rectangles alone)\n",
                "load and show, CPU of this thread", oc * 1e3, bc * 1e3, oc / bc);
    const double f = BenchStats::median(fair), fc = BenchStats::median(fairCpu);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (goal <= 1.5)\n",
                "load and show vs the fair anchor", o * 1e3, f * 1e3, o / f);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (goal <= 1.5)\n", "the same, CPU of this thread",
                oc * 1e3, fc * 1e3, oc / fc);
    std::printf("  %-40s %9.2f ms of it\n", "of which loadPack", BenchStats::median(loads) * 1e3);
    std::printf("  %d views; frames composed during the batches: %d; built inside one freeze: %s; partly built "
                "frame presented: %s\n",
                views, frames, frozen ? "yes" : "no", frozen ? "no" : "possible");
    std::printf("  %-40s %9.2f ms of it\n", "of which opening the 16 windows", acquires / repeats);
    std::printf("  %-40s %9.2f ms of it\n", "of which binding them (views made)", binds / repeats);
    manager->setRegistry(nullptr);
    OvRealStageCanvases::install(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

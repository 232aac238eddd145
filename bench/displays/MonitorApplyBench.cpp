// Applying the output and screen editor: one output of 1920 x 1080, shown
// in a simulated monitor window over a real-stage canvas of the real player
// core, is split 99 x 99 in the editor (9,801 screens, not timed), then the
// editor applies: 9,801 AddScreen commands, a Modify of the output and the
// layer command of 9,801 GUIDs. The anchor creates 9,801 render rectangles
// bare through the rectangle manager in the same run (the window's views
// when the window shows them, else frame rectangles on the editor's
// canvas), and once more with their screens as owners and their names,
// which the bare ones leave out. Each anchor is made five times and its
// median taken, and so is the apply: the split is applied, taken away by
// an apply and split again, five times over. The first run of either is
// also printed alone: it is the one that touches fresh heap pages, which
// the later runs find freed by the removal before them; beside it the
// minor page faults of each (the process's and the main thread's) and the
// main thread's system CPU time, the kernel's share of zeroing and mapping
// those pages. OV_BENCH_PERF_CONTROL (and OV_BENCH_PERF_ACK) switch a
// `perf record -D -1 --control fifo:...` on for one apply alone, the first
// unless OV_BENCH_PERF_APPLY names a later round (1-4); OV_BENCH_PERF_ANCHOR
// switches it on for an anchor round (0-4, or -1 for all) instead, and
// OV_BENCH_PERF_OWNED for a round of the owned and named views. Goal: apply at
// most 2 times the bare creation. Both are timed on the wall clock and by
// the main thread's CPU time, which other programs on a busy machine sway
// less. The real stage's frame rate is counted from the core's frame clock
// for two seconds before the split and two seconds after the apply; the
// goal is that it keeps it. Two seconds more are counted after those: the
// first seconds after the apply hold the one composition of the new wall,
// the later ones show what the standing wall costs. Beside each, the CPU
// time the core's render thread used in those seconds, which a loaded
// machine sways less than the frame rate, and the frames held up longer
// than two intervals (each a composition the loop waited for).
// The editor's removal of every screen by an apply, timed in each round
// too, stands beside removing the bare rectangles. Before each timed step,
// of either side, the core's render thread is left to finish the work the
// step before gave it and to compose a few frames: a step that began while
// it still freed the last round's thousands of items shared the allocator
// and the canvas with it, and read slower by chance.
#include "MonitorApplyBench.h"

#include "BenchPlayer.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"
#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorEditWidget.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvRealStageCanvases.h"
#include "programs/OvStageItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"
#include "support/OvInstalledPlayer.h"
#include "common/BenchPerfWindow.h"
#include "common/BenchStats.h"

#include "interfaces/IOrvaneFrame.h"

#include "clock/OvThreadCpuTime.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kSplit = 99;
// Each anchor and each apply is made this many times and its median taken,
// so that one slow run on a busy machine does not set it.
constexpr int kRounds = 5;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

OvStageItem *makeEditorStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// What the core's frame clock did over a time: frames per second, and the
// gaps between frames longer than two frame intervals (a composition that
// held the loop up), in milliseconds.
struct FrameCount {
    double rate = 0;
    std::vector<double> stalls;
};

FrameCount countFrames(IVideoPlayerCOM *player, double seconds)
{
    FrameCount count;
    int frames = 0;
    int64_t last = -1;
    QElapsedTimer timer, sinceFrame;
    timer.start();
    sinceFrame.start();
    while (timer.elapsed() < seconds * 1000) {
        int64_t now = -1;
        if (player->GetFrameTime(&now) == S_OK && now != last) {
            const double gap = sinceFrame.nsecsElapsed() / 1e6;
            if (last >= 0 && gap > 2 * 1000.0 / 60)
                count.stalls.push_back(gap);
            frames += last >= 0 ? 1 : 0;
            last = now;
            sinceFrame.restart();
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    count.rate = frames / seconds;
    return count;
}

// Milliseconds until the core composes its next frame, at most `limit`.
double nextFrameMs(IVideoPlayerCOM *player, double limit)
{
    int64_t first = -1;
    player->GetFrameTime(&first);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limit) {
        int64_t now = -1;
        if (player->GetFrameTime(&now) == S_OK && now != first)
            break;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return timer.nsecsElapsed() / 1e6;
}

// Waits, without handling events, until the core has composed its next frame.
void waitForFrame(IVideoPlayerCOM *player)
{
    int64_t first = -1;
    player->GetFrameTime(&first);
    QElapsedTimer timer;
    timer.start();
    int64_t now = first;
    while (now == first && timer.elapsed() < 60000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (player->GetFrameTime(&now) != S_OK)
            now = first;
    }
}

// Lets the core's render thread finish what the last step left it (the
// rectangles it made or removed: thousands of items to build or free) and
// compose a few frames, without handling events, so that each timed step
// starts from the same quiet state, neither side sharing the allocator or
// the canvas with the render thread's work on the step before.
void settle(IVideoPlayerCOM *player)
{
    for (int frame = 0; frame < 3; ++frame)
        waitForFrame(player);
}

// CPU time (ms) the core's render thread has used so far, read from the
// scheduler's count of its threads of that name.
double renderThreadCpuMs()
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "MainLoopRender")
            continue;
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return total;
}

// The frames over `seconds`, and the render thread's CPU ms per second meanwhile.
std::pair<FrameCount, double> frameRateAndCpu(IVideoPlayerCOM *player, double seconds)
{
    const double cpu = renderThreadCpuMs();
    const FrameCount frames = countFrames(player, seconds);
    return {frames, (renderThreadCpuMs() - cpu) / seconds};
}

// "n, median x ms, longest y ms" of the stalls.
QString stallsText(const std::vector<double> &stalls)
{
    if (stalls.empty())
        return QStringLiteral("none");
    return QStringLiteral("%1, median %2 ms, longest %3 ms")
        .arg(stalls.size())
        .arg(BenchStats::median(stalls), 0, 'f', 1)
        .arg(*std::max_element(stalls.begin(), stalls.end()), 0, 'f', 1);
}

// Minor page faults so far (of the process, or of the calling thread): each
// a fresh page touched.
long minorFaults(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_minflt;
}

// The calling thread's system CPU seconds so far: the kernel's share, where
// fresh pages are zeroed and mapped.
double threadSystemSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

// Wall-clock and main-thread CPU seconds of the runs of one timed step, the
// main thread's system share of that CPU time, and the minor page faults in
// each, of the process and of the main thread.
class AnchorRuns
{
public:
    template <class Work>
    void time(Work work)
    {
        const long faults = minorFaults(RUSAGE_SELF);
        const long threadFaults = minorFaults(RUSAGE_THREAD);
        const double system = threadSystemSeconds();
        QElapsedTimer timer;
        timer.start();
        const double cpu = OvThreadCpuTime::seconds();
        work();
        m_wall.push_back(timer.nsecsElapsed() / 1e9);
        m_cpu.push_back(OvThreadCpuTime::seconds() - cpu);
        m_system.push_back(threadSystemSeconds() - system);
        m_faults.push_back(double(minorFaults(RUSAGE_SELF) - faults));
        m_threadFaults.push_back(double(minorFaults(RUSAGE_THREAD) - threadFaults));
    }
    double wall() const { return BenchStats::median(m_wall); }
    // The first run, the one that touches fresh heap pages.
    double firstWall() const { return m_wall.empty() ? 0 : m_wall.front(); }
    double cpu() const { return BenchStats::median(m_cpu); }
    double firstCpu() const { return m_cpu.empty() ? 0 : m_cpu.front(); }
    double firstSystem() const { return m_system.empty() ? 0 : m_system.front(); }
    double system() const { return BenchStats::median(m_system); }
    double firstFaults() const { return m_faults.empty() ? 0 : m_faults.front(); }
    double faults() const { return BenchStats::median(m_faults); }
    double firstThreadFaults() const { return m_threadFaults.empty() ? 0 : m_threadFaults.front(); }
    double threadFaults() const { return BenchStats::median(m_threadFaults); }
    // "a b c ... ms": the wall-clock runs in the order they were made.
    QString runs() const
    {
        QStringList texts;
        for (double wall : m_wall)
            texts << QString::number(wall * 1e3, 'f', 1);
        return texts.join(QLatin1Char(' ')) + QStringLiteral(" ms");
    }

private:
    std::vector<double> m_wall;
    std::vector<double> m_cpu;
    std::vector<double> m_system;
    std::vector<double> m_faults;
    std::vector<double> m_threadFaults;
};

// The apply round that OV_BENCH_PERF_CONTROL profiles alone (see
// BenchPerfWindow.h): the first (0) unless OV_BENCH_PERF_APPLY names another.
bool profiledApply(int round)
{
    return !qEnvironmentVariableIsSet("OV_BENCH_PERF_ANCHOR") && !qEnvironmentVariableIsSet("OV_BENCH_PERF_OWNED")
        && round == qEnvironmentVariableIntValue("OV_BENCH_PERF_APPLY");
}

// The anchor round that OV_BENCH_PERF_ANCHOR profiles in place of an apply
// (0-4; -1 profiles every round).
bool profiledAnchor(int round)
{
    const int profiled = qEnvironmentVariableIntValue("OV_BENCH_PERF_ANCHOR");
    return qEnvironmentVariableIsSet("OV_BENCH_PERF_ANCHOR") && (profiled == -1 || round == profiled);
}

// The round of the anchor of owned and named views that OV_BENCH_PERF_OWNED
// (0-4) profiles in place of an apply.
bool profiledOwned(int round)
{
    return qEnvironmentVariableIsSet("OV_BENCH_PERF_OWNED") && round == qEnvironmentVariableIntValue("OV_BENCH_PERF_OWNED");
}

// Splits the editor's output record and applies the split.
void applySplit(IVideoPlayerCOM *player, OvMonitorEditWidget *editor, const OvMonitorEditWidget::Record &output,
                AnchorRuns &runs, int round)
{
    editor->selectRecord(output);
    editor->splitCurrentRecord(kSplit, kSplit);
    settle(player);
    runs.time([&] {
        BenchPerfWindow profiled(profiledApply(round));
        editor->onApply();
    });
}

// Takes every screen out in the editor and applies that.
void applyRemoval(IVideoPlayerCOM *player, OvMonitorEditWidget *editor, AnchorRuns &runs)
{
    QList<OvMonitorEditWidget::Record> screens;
    for (const OvMonitorEditWidget::Record &edited : editor->itemRecords())
        if (edited->screen)
            screens.append(edited);
    for (const OvMonitorEditWidget::Record &edited : qAsConst(screens))
        editor->removeScreenRecord(edited);
    settle(player);
    runs.time([&] { editor->onApply(); });
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

void monitorApplyBench()
{
    std::printf("Output and screen editor applying a %d x %d split (%d screens) on the real player core, beside "
                "the same number of render rectangles made bare\n",
                kSplit, kSplit, kSplit * kSplit);
    IVideoPlayerCOM *player = startBenchPlayer();
    if (!player)
        return;
    BenchPlayer loader(player);
    OvTest::CoreCanvas canvasCore(player, kWidth, kHeight);
    OvTest::ProgramCanvas canvas(canvasCore.target(), QStringLiteral("Main"));
    OvTest::StageCanvasList stage;
    stage.canvases = {&canvas};
    OvRealStageCanvases::install(&stage);
    OvStageManager::instance()->setImplementation(QSharedPointer<IStageRegistry>(new OvHostStageRegistry(makeEditorStage)));
    OvMonitorManager *manager = OvMonitorManager::instance();
    manager->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    st_MonitorInfoStru record;
    record.guid = QStringLiteral("{apply-output}");
    record.name = QStringLiteral("Output1");
    record.position = record.posInSrceenMangeDlg = OvPointRectGeometry::rectAt(0, 0, kWidth, kHeight);
    OvMonitorItem *output = manager->addMonitor(record);
    manager->acquireAnalogMonitor()->bindOutput(output);
    const auto [framesBefore, cpuBefore] = frameRateAndCpu(player, 2.0);
    const double before = framesBefore.rate;

    auto editor = std::make_unique<OvMonitorEditWidget>();
    editor->resize(1322, 619);
    editor->show();
    OvMonitorEditWidget::Record current;
    for (const OvMonitorEditWidget::Record &edited : editor->itemRecords())
        if (!edited->screen)
            current = edited;
    editor->selectRecord(current);
    QElapsedTimer timer;
    timer.start();
    editor->splitCurrentRecord(kSplit, kSplit);
    const double split = timer.nsecsElapsed() / 1e9;
    // The core composes the editor's split before the apply, as it has long
    // done when an operator presses Apply: otherwise that composition lands
    // in the apply's frames now and then, and the counts after the apply
    // weigh it or not by chance. No events are handled meanwhile, so that
    // the apply finds the editor as the other rounds do.
    settle(player);
    AnchorRuns applyRuns, removedRuns;
    applyRuns.time([&] {
        BenchPerfWindow profiled(profiledApply(0));
        editor->onApply();
    });
    const int screens = manager->screenCount();
    const double peak = peakMegabytes();
    const double firstFrame = nextFrameMs(player, 60000);
    // OV_BENCH_APPLY_AFTER_SECONDS counts longer after the apply, for a profile of that steady state.
    const double afterSeconds = qEnvironmentVariableIsSet("OV_BENCH_APPLY_AFTER_SECONDS")
        ? std::max(2.0, qEnvironmentVariable("OV_BENCH_APPLY_AFTER_SECONDS").toDouble())
        : 2.0;
    const auto [framesAfter, cpuAfter] = frameRateAndCpu(player, afterSeconds);
    const double after = framesAfter.rate;
    // The first seconds after the apply hold the composition of the new
    // wall; the next two show what the wall costs the stage while it stands.
    const auto [framesLater, cpuLater] = frameRateAndCpu(player, 2.0);

    // The anchor: as many rectangles, made bare.
    std::vector<st_RenderRectInfo> records;
    // The views once more with their screen as owner and their name: the
    // bookkeeping every view of a screen needs, so that the screen's removal
    // takes its views along.
    std::vector<std::pair<st_RenderRectInfo, QString>> owned;
    for (const auto &window : manager->analogMonitorsInUse())
        for (OvRenderRectBase *view : window->screenViews()) {
            st_RenderRectInfo info = view->info();
            info.renderItem = nullptr;
            owned.emplace_back(info, view->name());
            info.owner = nullptr;
            records.push_back(info);
        }
    const bool views = !records.empty();
    OvRenderRectOwner owner;
    for (int k = int(records.size()); k < kSplit * kSplit; ++k) {
        IOrvaneFrame *frame = nullptr;
        player->CreateFrame(&frame);
        st_RenderRectInfo info;
        info.owner = &owner;
        info.source = frame;
        info.sourceKind = st_RenderRectInfo::SourceFrame;
        info.destination = editor->layoutCanvas()->stage()->background();
        info.srcRect = info.dstRect = OvPointRectGeometry::rectAt(k % kSplit * 19, k / kSplit * 10, 19, 10);
        info.mapper = editor->layoutCanvas();
        records.push_back(info);
    }
    AnchorRuns bareRuns, removalRuns, ownedRuns;
    for (int round = 0; round < kRounds; ++round) {
        QList<OvRenderRectBase *> made;
        settle(player);
        bareRuns.time([&] {
            BenchPerfWindow profiled(profiledAnchor(round));
            for (const st_RenderRectInfo &info : records)
                made << OvRenderRectManager::instance()->addRenderRect(info);
        });
        settle(player);
        removalRuns.time([&] { OvRenderRectManager::instance()->removeRenderRects(made); });
        made.clear();
        settle(player);
        ownedRuns.time([&] {
            BenchPerfWindow profiled(profiledOwned(round));
            for (const auto &[info, name] : owned)
                if (OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info)) {
                    rect->setName(name);
                    made << rect;
                }
        });
        OvRenderRectManager::instance()->removeRenderRects(made);
    }
    const double bare = bareRuns.wall(), bareCpu = bareRuns.cpu();
    const double bareRemoval = removalRuns.wall(), bareRemovalCpu = removalRuns.cpu();
    const double ownedMade = ownedRuns.wall(), ownedCpu = ownedRuns.cpu();

    // The apply that takes every screen away again, beside removing as many
    // rectangles bare; then the further rounds of both applies.
    applyRemoval(player, editor.get(), removedRuns);
    for (int round = 1; round < kRounds; ++round) {
        applySplit(player, editor.get(), current, applyRuns, round);
        applyRemoval(player, editor.get(), removedRuns);
    }
    const double applied = applyRuns.wall(), appliedCpu = applyRuns.cpu();
    const double removed = removedRuns.wall(), removedCpu = removedRuns.cpu();

    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (goal <= 2.0)   %d screens, anchor %s, "
                "medians of %d (ours %s; anchor %s)\n",
                "apply", applied * 1e3, bare * 1e3, applied / bare, screens,
                views ? "the window's views" : "frame rectangles", kRounds, qPrintable(applyRuns.runs()),
                qPrintable(bareRuns.runs()));
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f   the first run of each alone\n", "apply",
                applyRuns.firstWall() * 1e3, bareRuns.firstWall() * 1e3, applyRuns.firstWall() / bareRuns.firstWall());
    std::printf("  %-40s first %7.0f   median %7.0f   anchor first %7.0f   anchor median %7.0f\n",
                "apply, minor page faults", applyRuns.firstFaults(), applyRuns.faults(), bareRuns.firstFaults(),
                bareRuns.faults());
    std::printf("  %-40s first %7.0f   median %7.0f   anchor first %7.0f   anchor median %7.0f\n",
                "apply, minor page faults, main thread", applyRuns.firstThreadFaults(), applyRuns.threadFaults(),
                bareRuns.firstThreadFaults(), bareRuns.threadFaults());
    std::printf("  %-40s first %7.1f   median %7.1f   anchor first %7.1f   anchor median %7.1f   ms\n",
                "apply, system CPU of the main thread", applyRuns.firstSystem() * 1e3, applyRuns.system() * 1e3,
                bareRuns.firstSystem() * 1e3, bareRuns.system() * 1e3);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f   the first run of each alone\n",
                "apply, CPU of the main thread", applyRuns.firstCpu() * 1e3, bareRuns.firstCpu() * 1e3,
                applyRuns.firstCpu() / bareRuns.firstCpu());
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f\n", "apply, CPU of the main thread",
                appliedCpu * 1e3, bareCpu * 1e3, appliedCpu / bareCpu);
    if (!owned.empty()) {
        std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f   the views owned and named\n",
                    "apply", applied * 1e3, ownedMade * 1e3, applied / ownedMade);
        std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f   the views owned and named\n",
                    "apply, CPU of the main thread", appliedCpu * 1e3, ownedCpu * 1e3, appliedCpu / ownedCpu);
    }
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f   %d screens left, medians (ours %s; "
                "anchor %s)\n",
                "apply removing every screen", removed * 1e3, bareRemoval * 1e3, removed / bareRemoval,
                manager->screenCount(), qPrintable(removedRuns.runs()), qPrintable(removalRuns.runs()));
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f\n", "apply removing, CPU of the main thread",
                removedCpu * 1e3, bareRemovalCpu * 1e3, removedCpu / bareRemovalCpu);
    std::printf("  %-40s %9.2f ms (not timed against the anchor)\n", "the split in the editor", split * 1e3);
    std::printf("  %-40s %9.1f MB\n", "peak memory", peak);
    std::printf("  %-40s before %6.1f fps   after %6.1f fps   ratio %5.2f (goal >= 0.9)\n", "real stage frame rate",
                before, after, before > 0 ? after / before : 0.0);
    std::printf("  %-40s before %6.1f ms   after %6.1f ms   ratio %5.2f\n", "render thread CPU per second", cpuBefore,
                cpuAfter, cpuBefore > 0 ? cpuAfter / cpuBefore : 0.0);
    std::printf("  %-40s before %6.1f fps   later %6.1f fps   ratio %5.2f   the two seconds after those\n",
                "real stage frame rate", before, framesLater.rate, before > 0 ? framesLater.rate / before : 0.0);
    std::printf("  %-40s before %6.1f ms   later %6.1f ms   ratio %5.2f   the two seconds after those\n",
                "render thread CPU per second", cpuBefore, cpuLater, cpuBefore > 0 ? cpuLater / cpuBefore : 0.0);
    std::printf("  %-40s %9.1f ms\n", "first frame after the apply", firstFrame);
    std::printf("  %-40s before: %s   after: %s   later: %s\n", "frames held up over two intervals",
                qPrintable(stallsText(framesBefore.stalls)), qPrintable(stallsText(framesAfter.stalls)),
                qPrintable(stallsText(framesLater.stalls)));
    editor.reset();
    QCoreApplication::processEvents();
    manager->clearAll();
    manager->setRegistry(nullptr);
    OvStageManager::instance()->setImplementation({});
    OvRealStageCanvases::install(nullptr);
}

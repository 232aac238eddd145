// Opening the output and screen editor: 4 outputs of 1920 x 1080, each split
// into 16 screens (64 screens), loaded by the editor's construction and
// first show on the real player core, until the events the show leaves
// pending have run (the loaded form laid out and painted): 132 frame objects
// with their render rectangles and border frames, two private stages, the
// form, the rows and the labels. The anchor makes the same frames, rectangles and border
// frames on the core (same corners, same two render windows) without the
// editor in the same run. Goal: at most 2 times. OV_BENCH_EDITOR_REPEATS
// sets the number of opens (for a profile), OV_BENCH_EDITOR_GRAB a file for
// a picture of the first opened form; with OV_BENCH_PERF_EDITOR set, each
// open is a profile window (BenchPerfWindow.h), so callgrind's count over
// the repeats is that of the opens alone. The page faults of each open are
// counted too: the new window's backing store (3.3 MB) is fresh pages each
// time, as the player core's allocator maps every large block on its own.
// The toolkit's floor is printed beside them: a tree of plain Qt widgets of
// the same classes, style sheets, places and size as the opened form
// (BareWidgetTree), made, shown and painted in the same run.
#include "MonitorEditBench.h"

#include "BareWidgetTree.h"

#include "BenchPlayer.h"
#include "common/BenchCpu.h"
#include "common/BenchPerfWindow.h"
#include "common/BenchStats.h"
#include "clock/OvThreadCpuTime.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"
#include "displays/OvMonitorEditWidget.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "stage/OvRenderEditWidget.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvStageItem.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"
#include "support/OvPlayerCoreLibrary.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRepeats = 9;
constexpr int kOutputs = 4;
constexpr int kSplit = 4;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// More opens for a profile: OV_BENCH_EDITOR_REPEATS.
int repeats()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("OV_BENCH_EDITOR_REPEATS", &ok);
    return ok && asked > 0 ? asked : kRepeats;
}

OvStageItem *makeEditorStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

void addLayout(OvMonitorManager *manager)
{
    const double cellWidth = double(kWidth) / kSplit, cellHeight = double(kHeight) / kSplit;
    for (int o = 0; o < kOutputs; ++o) {
        st_MonitorInfoStru output;
        output.guid = QStringLiteral("{edit-output-%1}").arg(o);
        output.name = QStringLiteral("Output%1").arg(o + 1);
        output.position = output.posInSrceenMangeDlg = OvPointRectGeometry::rectAt(o * kWidth, 0, kWidth, kHeight);
        manager->addMonitor(output);
        for (int s = 0; s < kSplit * kSplit; ++s) {
            st_MonitorInfoStru screen;
            screen.guid = QStringLiteral("{edit-screen-%1-%2}").arg(o).arg(s);
            screen.name = QStringLiteral("Screen%1-%2").arg(o + 1).arg(s + 1);
            screen.width = float(cellWidth);
            screen.height = float(cellHeight);
            screen.position = screen.posInSrceenMangeDlg = OvPointRectGeometry::rectAt(
                o * kWidth + (s % kSplit) * cellWidth, (s / kSplit) * cellHeight, cellWidth, cellHeight);
            manager->addScreen(screen);
        }
    }
}

// What the editor makes of one record's rectangle, made bare.
struct BareRect
{
    OvRenderWindow *window;
    OvCanvasItem *canvas;
    OvPointRectMapper *mapper;
    PointRect corners;
    quint32 colour;
};

// OV_BENCH_EDITOR_GRAB=file.png keeps a picture of the opened form at
// 1322 x 622, to hold one build's look against another's.
void saveGrab(QWidget *editor)
{
    const QString path = qEnvironmentVariable("OV_BENCH_EDITOR_GRAB");
    if (path.isEmpty())
        return;
    const QSize opened = editor->size();
    editor->resize(1322, 622);
    QCoreApplication::processEvents();
    editor->grab().save(path);
    editor->resize(opened);
    QCoreApplication::processEvents();
}

// One open of a plain copy of the form, by this thread's CPU time in the
// editor's steps: made, shown, then painted with the events left pending.
struct PlainOpen
{
    double made = 0, shown = 0, painted = 0;
    long faults = 0;
    int widgets = 0;
    double total() const { return made + shown + painted; }
};

PlainOpen openPlainTree(const BareWidgetTree &plain, BareWidgetTree::Sheets sheets)
{
    PlainOpen open;
    const long faults = BenchCpu::threadMinorFaults();
    double cpu = OvThreadCpuTime::seconds();
    std::unique_ptr<QWidget> tree = plain.build(sheets);
    open.made = OvThreadCpuTime::seconds() - cpu;
    cpu = OvThreadCpuTime::seconds();
    tree->show();
    open.shown = OvThreadCpuTime::seconds() - cpu;
    cpu = OvThreadCpuTime::seconds();
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    open.painted = OvThreadCpuTime::seconds() - cpu;
    open.faults = BenchCpu::threadMinorFaults() - faults;
    open.widgets = BareWidgetTree::countWidgets(tree.get());
    tree.reset();
    QCoreApplication::processEvents();
    return open;
}

double medianOf(const std::vector<PlainOpen> &opens, double (*figure)(const PlainOpen &))
{
    std::vector<double> values;
    for (const PlainOpen &open : opens)
        values.push_back(figure(open));
    return BenchStats::median(values);
}

} // namespace

void monitorEditBench()
{
    std::printf("Output and screen editor opened on %d outputs and %d screens on the real player core, beside the "
                "same frames, rectangles and border frames made without it\n",
                kOutputs, kOutputs * kSplit * kSplit);
    IVideoPlayerCOM *player = startBenchPlayer();
    if (!player)
        return;
    BenchPlayer loader(player);
    OvStageManager::instance()->setImplementation(QSharedPointer<IStageRegistry>(new OvHostStageRegistry(makeEditorStage)));
    OvMonitorManager *manager = OvMonitorManager::instance();
    manager->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    addLayout(manager);

    // Besides the wall clock, this thread's CPU time on both sides: on a
    // loaded machine it leaves out the time spent waiting for a core.
    std::vector<double> ours, bare, built, oursCpu, bareCpu, builtCpu, showCpu;
    // Fresh pages touched by this thread: over the open, in its paint step, and by the anchor.
    std::vector<double> oursFaults, paintFaults, bareFaults;
    // The toolkit's floor: the opened form's widgets as plain Qt widgets.
    std::vector<PlainOpen> floorOpens, unstyledOpens;
    std::unique_ptr<BareWidgetTree> plain;
    int plainWidgets = 0;
    int rects = 0;
    const bool profiled = qEnvironmentVariableIsSet("OV_BENCH_PERF_EDITOR");
    for (int repeat = 0, count = repeats(); repeat < count; ++repeat) {
        auto window = std::make_unique<BenchPerfWindow>(profiled);
        QElapsedTimer timer;
        timer.start();
        double cpu = OvThreadCpuTime::seconds();
        long faults = BenchCpu::threadMinorFaults();
        auto editor = std::make_unique<OvMonitorEditWidget>();
        editor->resize(1322, 619);
        built.push_back(timer.nsecsElapsed() / 1e9);
        builtCpu.push_back(OvThreadCpuTime::seconds() - cpu);
        editor->show();
        showCpu.push_back(OvThreadCpuTime::seconds() - cpu);
        const long shownFaults = BenchCpu::threadMinorFaults();
        // Open means painted as loaded: the layouts and the paint that the
        // show leaves pending are part of it.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        ours.push_back(timer.nsecsElapsed() / 1e9);
        oursCpu.push_back(OvThreadCpuTime::seconds() - cpu);
        oursFaults.push_back(double(BenchCpu::threadMinorFaults() - faults));
        paintFaults.push_back(double(BenchCpu::threadMinorFaults() - shownFaults));
        window.reset();
        if (repeat == 0) {
            plain = std::make_unique<BareWidgetTree>(editor.get());
            saveGrab(editor.get());
        }

        // The same rectangles, on the editor's own stages and windows, made bare.
        std::vector<BareRect> records;
        for (const OvMonitorEditWidget::Record &record : editor->itemRecords()) {
            for (OvRenderEditWidget *canvas : {editor->mapCanvas(), editor->layoutCanvas()}) {
                OvRenderRectBase *rect = canvas == editor->mapCanvas() ? record->mapRect : record->layoutRect;
                if (!rect)
                    continue;
                records.push_back({canvas->viewWindow(), canvas->stage()->background(), canvas,
                                   rect->dstRect(), rect->subFrame(OvRenderRectBase::Border)->frameProperty().borderColor});
            }
        }
        rects = int(records.size());
        OvRenderRectOwner owner;
        timer.restart();
        cpu = OvThreadCpuTime::seconds();
        faults = BenchCpu::threadMinorFaults();
        for (const BareRect &record : records) {
            IOrvaneFrame *frame = nullptr;
            player->CreateFrame(&frame);
            st_RenderRectInfo info;
            info.owner = &owner;
            info.source = frame;
            info.sourceKind = st_RenderRectInfo::SourceFrame;
            info.destination = record.canvas;
            info.srcRect = info.dstRect = record.corners;
            info.mapper = record.mapper;
            OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
            rect->setAutoDeleteSrcObj(true);
            FRAME_PROPERTY border = OvRenderRectFrame::defaultProperty();
            border.borderColor = record.colour;
            rect->addSubFrame(OvRenderRectBase::Border, border, record.window);
        }
        bare.push_back(timer.nsecsElapsed() / 1e9);
        bareCpu.push_back(OvThreadCpuTime::seconds() - cpu);
        bareFaults.push_back(double(BenchCpu::threadMinorFaults() - faults));
        OvRenderRectManager::instance()->removeRenderRectByOwner(&owner);
        editor.reset();
        QCoreApplication::processEvents();
        floorOpens.push_back(openPlainTree(*plain, BareWidgetTree::WithSheets));
        unstyledOpens.push_back(openPlainTree(*plain, BareWidgetTree::WithoutSheets));
        plainWidgets = floorOpens.back().widgets;
    }
    const double o = BenchStats::median(ours), b = BenchStats::median(bare);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (goal <= 2.0)   %d rectangles\n",
                "open the editor", o * 1e3, b * 1e3, o / b, rects);
    const double oc = BenchStats::median(oursCpu), bc = BenchStats::median(bareCpu);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (goal <= 2.0)\n", "open the editor, CPU of this thread",
                oc * 1e3, bc * 1e3, oc / bc);
    // Each open beside the anchor made right after it: a stretch where the
    // machine is slower weighs on both sides of one ratio.
    std::vector<double> pairedCpu;
    for (size_t i = 0; i < oursCpu.size(); ++i)
        pairedCpu.push_back(oursCpu[i] / bareCpu[i]);
    std::printf("  %-40s ratio %5.2f (range %.2f to %.2f)\n", "open the editor, CPU, ratio of each open",
                BenchStats::median(pairedCpu), *std::min_element(pairedCpu.begin(), pairedCpu.end()),
                *std::max_element(pairedCpu.begin(), pairedCpu.end()));
    // The steps by CPU time: building the form and the stages, then the
    // first show, which loads the records and polishes and lays out the
    // form, then the paint and the events the show left pending.
    std::vector<double> shownCpu, loadedCpu, paintedCpu;
    for (size_t i = 0; i < oursCpu.size(); ++i) {
        shownCpu.push_back(oursCpu[i] - builtCpu[i]);
        loadedCpu.push_back(showCpu[i] - builtCpu[i]);
        paintedCpu.push_back(oursCpu[i] - showCpu[i]);
    }
    const double formCpu = BenchStats::median(builtCpu), firstShowCpu = BenchStats::median(shownCpu);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f\n", "of which the first show, CPU",
                firstShowCpu * 1e3, bc * 1e3, firstShowCpu / bc);
    const double loadCpu = BenchStats::median(loadedCpu), paintCpu = BenchStats::median(paintedCpu);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f\n", "  the show: records, polish, layout",
                loadCpu * 1e3, bc * 1e3, loadCpu / bc);
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f\n", "  the paint and the events left pending",
                paintCpu * 1e3, bc * 1e3, paintCpu / bc);
    std::printf("  %-40s %9.2f ms (wall %.2f ms)\n", "of which the form and the stages, CPU", formCpu * 1e3,
                BenchStats::median(built) * 1e3);
    const double floor = medianOf(floorOpens, [](const PlainOpen &open) { return open.total(); });
    std::printf("  %-40s ours %9.2f ms   floor  %9.2f ms   ratio %5.2f   anchor %.2f ms, floor / anchor %.2f\n",
                "open, CPU, beside the toolkit's floor", oc * 1e3, floor * 1e3, oc / floor, bc * 1e3, floor / bc);
    std::printf("  %-40s form %6.2f ms   show %6.2f ms   paint %6.2f ms\n", "  the floor's steps, CPU",
                medianOf(floorOpens, [](const PlainOpen &open) { return open.made; }) * 1e3,
                medianOf(floorOpens, [](const PlainOpen &open) { return open.shown; }) * 1e3,
                medianOf(floorOpens, [](const PlainOpen &open) { return open.painted; }) * 1e3);
    std::printf("  %-40s %9.2f ms   (the same plain tree, no style sheet)\n", "  the floor without its sheets, CPU",
                medianOf(unstyledOpens, [](const PlainOpen &open) { return open.total(); }) * 1e3);
    std::printf("  %-40s ours %9d      floor  %9d      (plain Qt widgets of the same classes, sheets and places)\n",
                "widgets of the opened form", plain ? plain->takenCount() : 0, plainWidgets);
    std::printf("  %-40s ours %9.0f      anchor %9.0f      (of which the paint step %.0f)\n",
                "page faults of this thread per open", BenchStats::median(oursFaults), BenchStats::median(bareFaults),
                BenchStats::median(paintFaults));
    std::printf("  %-40s %9.0f\n", "page faults of the floor per open",
                medianOf(floorOpens, [](const PlainOpen &open) { return double(open.faults); }));
    manager->clearAll();
    manager->setRegistry(nullptr);
    OvStageManager::instance()->setImplementation({});
}

// The program library panel against a bare QListWidget in the same run,
// each figure the median of a few rounds:
// - time to first paint of 50 folders of 40 programs (2,000 rows) that the
//   media library announces to a new panel, beside a QListWidget filled
//   with the same 2,000 names and 48 x 28 pictures and painted (goal: at
//   most 2 x), and the part of it that the library's own fill takes;
// - the main thread's time per mouse move in a storm of 10,000 moves over
//   the shown rows, beside the same storm over the list (goal: at most
//   1.2 x).
#include "common/BenchWidgetApp.h"
#include "common/BenchStats.h"

#include "ui/programeditor/OvProgramListWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"

#include "datapack/OvDataPack.h"
#include "clock/OvThreadCpuTime.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using BenchStats::median;

namespace {

constexpr int kFolders = 50;
constexpr int kPrograms = 40;
constexpr int kMoves = 10000;
constexpr int kRounds = 5;
const QSize kWindow(1024, 768);

using Clock = std::chrono::steady_clock;

// A figure in wall-clock and main-thread CPU time: on a shared machine the
// CPU time is the steadier of the two.
struct Timed
{
    double wall = 0;
    double cpu = 0;
};

void fillLibrary(OvMediaLibraryManager &manager)
{
    OvMediaGroup *root = manager.createGroup(createGuid(), QStringLiteral("节目"), 0x100, nullptr, -1, false, true);
    manager.beginBatch();
    for (int f = 0; f < kFolders; ++f) {
        OvMediaGroup *folder =
            manager.createGroup(createGuid(), QStringLiteral("节目-文件夹%1").arg(f + 1), 0x100, root, -1, false, true);
        for (int p = 0; p < kPrograms; ++p) {
            const QString name = QStringLiteral("program %1.%2").arg(f + 1).arg(p + 1);
            OvDataPack element;
            element.setName("PrePlan");
            element.setValue("name", name);
            element.setValue("guid", createGuid());
            element.setValue("dataType", 1);
            element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
            if (auto *item = dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(folder, element)))
                item->setThumbnail(benchThumbnail(p), false);
        }
    }
    manager.endBatch();
}

void paintNow(QWidget *widget)
{
    widget->resize(kWindow);
    widget->show();
    QApplication::processEvents();
    widget->grab();
}

Timed panelFirstPaint(std::unique_ptr<OvProgramListWidget> &panel, std::unique_ptr<OvMediaLibraryManager> &manager)
{
    const auto start = Clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    panel = std::make_unique<OvProgramListWidget>();
    manager = std::make_unique<OvMediaLibraryManager>();
    fillLibrary(*manager);
    paintNow(panel.get());
    return {benchMsSince(start), (OvThreadCpuTime::seconds() - cpuStart) * 1e3};
}

// The same library filled with no panel to follow it: what the library
// itself costs in the panel's figure.
Timed libraryOnly()
{
    const auto start = Clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    auto manager = std::make_unique<OvMediaLibraryManager>();
    fillLibrary(*manager);
    return {benchMsSince(start), (OvThreadCpuTime::seconds() - cpuStart) * 1e3};
}

Timed listFirstPaint(std::unique_ptr<QListWidget> &list)
{
    const auto start = Clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    list = std::make_unique<QListWidget>();
    list->setIconSize(QSize(48, 28));
    for (int f = 0; f < kFolders; ++f)
        for (int p = 0; p < kPrograms; ++p)
            list->addItem(new QListWidgetItem(QIcon(benchThumbnail(p).scaled(48, 28)),
                                              QStringLiteral("%1.%2  program %1.%2").arg(f + 1).arg(p + 1)));
    paintNow(list.get());
    return {benchMsSince(start), (OvThreadCpuTime::seconds() - cpuStart) * 1e3};
}

// Microseconds per move of a storm over the window's visible area, each
// move delivered to the deepest child under the point, as the window
// system's moves are.
Timed moveStorm(QWidget *window)
{
    const auto start = Clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    for (int i = 0; i < kMoves; ++i) {
        const QPoint at(20 + (i * 7) % (kWindow.width() - 40), 20 + (i * 13) % (kWindow.height() - 60));
        QWidget *target = window->childAt(at);
        if (!target)
            target = window;
        const QPoint local = target->mapFrom(window, at);
        QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    return {benchMsSince(start) * 1000.0 / kMoves, (OvThreadCpuTime::seconds() - cpuStart) * 1e6 / kMoves};
}

} // namespace

// The medians of a figure's rounds, wall clock and CPU time.
struct Rounds
{
    std::vector<double> wall, cpu;
    void add(const Timed &timed)
    {
        wall.push_back(timed.wall);
        cpu.push_back(timed.cpu);
    }
    double medianWall() const { return median(wall); }
    double medianCpu() const { return median(cpu); }
};

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    Rounds panelPaint, listPaint, panelMove, listMove, library;
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<OvProgramListWidget> panel;
        std::unique_ptr<OvMediaLibraryManager> manager;
        panelPaint.add(panelFirstPaint(panel, manager));
        panelMove.add(moveStorm(panel.get()));
        panel.reset();
        manager.reset();
        library.add(libraryOnly());
        std::unique_ptr<QListWidget> list;
        listPaint.add(listFirstPaint(list));
        listMove.add(moveStorm(list.get()));
    }
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (median of 5)", "ours", "QListWidget", "ratio", "goal");
    printBenchRow("first paint of 2,000 rows (ms, wall)", panelPaint.medianWall(), listPaint.medianWall(), "<= 2 x");
    printBenchRow("first paint of 2,000 rows (ms, CPU)", panelPaint.medianCpu(), listPaint.medianCpu(), "<= 2 x");
    printBenchRow("  of it the library's own fill (ms, CPU)", library.medianCpu(), listPaint.medianCpu(), "");
    printBenchRow("  the panel's part (ms, CPU)", panelPaint.medianCpu() - library.medianCpu(), listPaint.medianCpu(),
                  "<= 2 x");
    printBenchRow("main thread per mouse move (us, wall)", panelMove.medianWall(), listMove.medianWall(), "<= 1.2 x");
    printBenchRow("main thread per mouse move (us, CPU)", panelMove.medianCpu(), listMove.medianCpu(), "<= 1.2 x");
    return 0;
}

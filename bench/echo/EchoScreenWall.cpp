// A wall of screens made through the output manager one by one, as an output
// editor's Apply of a split makes them, with the program editing area and
// the echo window open: the manager announces each screen (bus 1204), the
// editing area frames it on both stages and the echo view draws its regions,
// each laying out once the event loop turns. Then the wall is cleared, as a
// project's close does (bus 1207 for each screen).
#include "EchoScreenWall.h"

#include "common/BenchStats.h"

#include "ui/programeditor/OvProgramEchoContainer.h"
#include "ui/programeditor/OvProgramEditWidget.h"

#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int fromEnvironment(const char *name, int fallback)
{
    const char *text = std::getenv(name);
    return std::max(1, text ? std::atoi(text) : fallback);
}

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

struct Wall
{
    std::unique_ptr<OvProgramEchoContainer> echo;
    std::unique_ptr<OvProgramEditWidget> panel;

    Wall()
    {
        OvMonitorManager::instance()->setRegistry(
            std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        echo = std::make_unique<OvProgramEchoContainer>();
        echo->resize(800, 280);
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 600);
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        echo->show();
        panel->show();
        QApplication::processEvents();
    }
    ~Wall()
    {
        echo.reset();
        panel.reset();
        OvStageManager::instance()->setImplementation({});
        OvMonitorManager::instance()->clearAll();
        OvMonitorManager::instance()->setRegistry(nullptr);
    }
};

struct Timing
{
    double makeUs = 0;   // per screen, its layout included
    double clearUs = 0;  // per screen
};

// One round: a wall of `count` screens of 19 x 10 in rows of 100, made and cleared.
Timing round(int count)
{
    Wall wall;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        st_MonitorInfoStru record;
        record.guid = createGuid();
        record.name = QString::number(i);
        record.position = OvPointRectGeometry::rectAt((i % 100) * 19, (i / 100) * 10, 19, 10);
        record.posInSrceenMangeDlg = record.position;
        OvMonitorManager::instance()->addScreen(record);
    }
    QApplication::processEvents();
    Timing timing;
    timing.makeUs = double(timer.nsecsElapsed()) / 1000.0 / count;
    timer.restart();
    OvMonitorManager::instance()->clearAll();
    QApplication::processEvents();
    timing.clearUs = double(timer.nsecsElapsed()) / 1000.0 / count;
    return timing;
}

Timing medianOf(int count, int rounds)
{
    std::vector<double> make, clear;
    for (int r = 0; r < rounds; ++r) {
        const Timing t = round(count);
        make.push_back(t.makeUs);
        clear.push_back(t.clearUs);
    }
    return {BenchStats::median(make), BenchStats::median(clear)};
}

} // namespace

void runEchoScreenWall()
{
    const int small = fromEnvironment("SCREENWALL_BENCH_SMALL", 1000);
    const int large = fromEnvironment("SCREENWALL_BENCH_LARGE", 4000);
    const int rounds = fromEnvironment("SCREENWALL_BENCH_ROUNDS", 3);
    const Timing a = medianOf(small, rounds);
    const Timing b = medianOf(large, rounds);
    std::printf("%-34s %14s %14s %8s\n", "screen wall, per screen (us)",
                QByteArray::number(small).append(" screens").constData(),
                QByteArray::number(large).append(" screens").constData(), "ratio");
    std::printf("%-34s %14.1f %14.1f %8.2f\n", "made, framed and echoed", a.makeUs, b.makeUs,
                a.makeUs > 0 ? b.makeUs / a.makeUs : 0.0);
    std::printf("%-34s %14.1f %14.1f %8.2f\n", "cleared", a.clearUs, b.clearUs,
                a.clearUs > 0 ? b.clearUs / a.clearUs : 0.0);
    std::printf("goal: both wall ratios <= 1.5 (a screen's cost does not grow with the wall)\n");
}

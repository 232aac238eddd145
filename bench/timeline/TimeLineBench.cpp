// The time line as play moves it, against a bare repaint in the same run,
// each figure the median of a few rounds: 4 programs of 100 placed files
// (4 layers of 25) on a 1920 x 1080 panel; one update moves every
// program's pointer a frame on through its ruler, as the play refresh does
// (the time labels, the pointer, paging the view), and repaints the shown
// rows at once; the anchor repaints the same row widgets without
// moving anything. Goal: at most 1.5 x the anchor and under 4 ms. Beside
// it, the same updates drawn as the panel asks while a show plays: only the
// strips each pointer leaves and enters, and the time labels.
#include "TimeLineCellsBench.h"
#include "TimeLineKeyFramesBench.h"
#include "TimeLineKeyPointsBench.h"

#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "timeline/OvTimeCanvasWidget.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLineManager.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeLineWidget.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "stage/OvStageItem.h"

#include "clock/OvThreadCpuTime.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using BenchStats::median;

namespace {

constexpr int kPrograms = 4;
constexpr int kLayers = 4;
constexpr int kFilesPerLayer = 25;
constexpr int kUpdates = 400;
constexpr int kRounds = 5;
constexpr int kFrameMs = 40;
const QSize kWindow(1920, 1080);

using Clock = std::chrono::steady_clock;

struct Timed
{
    double wall = 0;
    double cpu = 0;
};

struct Scene
{
    Scene() : panel(std::make_unique<OvTimeLineWidget>()), stage(std::make_unique<OvStageItem>(createGuid(), "Bench"))
    {
        OvMsgEngine::instance()->sendMessage(OvTimeLineManager::MsgStageCreated, stage.get(), false);
        OvTimeLineCanvas *canvas = panel->manager()->canvas(stage->name());
        panel->manager()->setCurrentCanvas(canvas);
        for (int p = 0; p < kPrograms; ++p)
            programs.push_back(openProgram(p));
        panel->resize(kWindow);
        panel->show();
        QApplication::processEvents();
        for (int i = 0; i < canvas->list()->count(); ++i)
            rows.push_back(canvas->list()->rowAt(i));
    }
    ~Scene()
    {
        for (auto &program : programs)
            program->close();
        programs.clear();
        panel.reset();
    }

    std::unique_ptr<OvProgramItem> openProgram(int index)
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("program %1").arg(index));
        program->setInvokeType(index == 0 ? 0 : 1);
        program->setDuration(kFilesPerLayer * 4000);
        program->open(stage.get(), true);
        for (int l = 0; l < kLayers; ++l) {
            OvProgramLayerItem *layer = program->addLayer(createGuid(), QStringLiteral("layer %1").arg(l), l).get();
            for (int f = 0; f < kFilesPerLayer; ++f) {
                st_ProgramFileInfoStru record;
                record.guid = createGuid();
                record.name = QStringLiteral("clip %1.%2").arg(l).arg(f);
                record.offsettime = f * 4000;
                record.playtime = 4000;
                auto file = std::make_shared<OvProgramFileItem>(record);
                layer->addFile(file);
                OvMsgEngine::instance()->sendMessage(file.get(), OvTimeLineLayer::MsgFileAdded, file.get(), false);
            }
        }
        return program;
    }

    std::unique_ptr<OvTimeLineWidget> panel;
    std::unique_ptr<OvStageItem> stage;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    std::vector<OvTimeProgramWidget *> rows;
};

void repaintRows(const Scene &scene)
{
    for (OvTimeProgramWidget *row : scene.rows) {
        if (row->isVisible())
            row->repaint();
    }
}

// How an update's rows are drawn: not at all (the rulers' part alone), the
// shown rows whole, or as the panel itself asks for it (the strips the
// pointers leave and enter, the time labels).
enum class RowPaint { None, Whole, AsAsked };

// Lets the window draw what the rows asked to be drawn again, as the event
// loop does after each refresh.
void drawAskedRegions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Milliseconds per update.
Timed pointerUpdates(Scene &scene, RowPaint paint = RowPaint::Whole)
{
    drawAskedRegions();
    int time = 0;
    // As while the programs play: the rulers follow the programs' positions.
    for (OvTimeProgramWidget *row : scene.rows)
        row->timeLine()->startRefresh();
    const auto start = Clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    for (int i = 0; i < kUpdates; ++i) {
        time += kFrameMs;
        for (OvTimeProgramWidget *row : scene.rows)
            row->timeLine()->slot_refreshPointTime1(time);
        if (paint == RowPaint::Whole)
            repaintRows(scene);
        else if (paint == RowPaint::AsAsked)
            drawAskedRegions();
    }
    const Timed timed{benchMsSince(start) / kUpdates, (OvThreadCpuTime::seconds() - cpuStart) * 1e3 / kUpdates};
    for (OvTimeProgramWidget *row : scene.rows)
        row->timeLine()->stopRefresh();
    return timed;
}

Timed bareRepaints(const Scene &scene)
{
    const auto start = Clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    for (int i = 0; i < kUpdates; ++i)
        repaintRows(scene);
    return {benchMsSince(start) / kUpdates, (OvThreadCpuTime::seconds() - cpuStart) * 1e3 / kUpdates};
}

struct Rounds
{
    std::vector<double> wall, cpu;
    void add(const Timed &timed)
    {
        wall.push_back(timed.wall);
        cpu.push_back(timed.cpu);
    }
};

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    // "keyframes": the key-frame lines' figures alone.
    if (argc > 1 && QByteArray(argv[1]) == "keyframes") {
        runKeyFrameBenches();
        return 0;
    }
    // "points": the drag of key points alone.
    if (argc > 1 && QByteArray(argv[1]) == "points") {
        runKeyPointBenches();
        return 0;
    }
    // "cells": the cells' repaint and drag figures alone.
    if (argc > 1 && QByteArray(argv[1]) == "cells") {
        runCellBenches();
        return 0;
    }
    Rounds ours, bare, rulers, asked;
    for (int round = 0; round < kRounds; ++round) {
        Scene scene;
        bare.add(bareRepaints(scene));
        ours.add(pointerUpdates(scene));
        rulers.add(pointerUpdates(scene, RowPaint::None));
        asked.add(pointerUpdates(scene, RowPaint::AsAsked));
    }
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (median of 5)", "ours", "repaint", "ratio", "goal");
    printBenchRow("per pointer update of 4 programs (ms, wall)", median(ours.wall), median(bare.wall), "<= 1.5 x, < 4 ms");
    printBenchRow("per pointer update of 4 programs (ms, CPU)", median(ours.cpu), median(bare.cpu), "<= 1.5 x, < 4 ms");
    printBenchRow("  of it the rulers and labels alone (ms, CPU)", median(rulers.cpu), median(bare.cpu), "");
    // While a show plays the panel draws only what moved: what a refresh
    // costs on the operator's machine.
    printBenchRow("  drawn as the panel asks (ms, wall)", median(asked.wall), median(bare.wall), "< 4 ms");
    printBenchRow("  drawn as the panel asks (ms, CPU)", median(asked.cpu), median(bare.cpu), "< 4 ms");
    // "pointer": the pointer figures alone.
    if (argc <= 1 || QByteArray(argv[1]) != "pointer") {
        runCellBenches();
        runKeyFrameBenches();
        runKeyPointBenches();
    }
    return 0;
}

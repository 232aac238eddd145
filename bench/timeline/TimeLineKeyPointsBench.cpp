// The effect view on a 1920-pixel panel: one placed file of 500 s with its
// transparency and volume rows holding 250 selected points each and its
// rotation row 250 unselected ones. A press on a selected point and 60
// moves of the mouse; ours is each move through the curve row's gesture
// (snapping to the unselected points and the file's ends, the shift of
// both selected lines) and the one paint the event loop then makes of what
// the move made dirty; the anchor sorts the same 750 times with std::sort
// and repaints the same rows. The rows painted a move are counted. The
// median of 5 rounds is printed with the ratio. Goal: at most 2 x, under
// 8 ms a move.
#include "TimeLineKeyPointsBench.h"

#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectPane.h"
#include "timeline/OvTimeEffect.h"
#include "timeline/OvTimeEffectView.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLineManager.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeLineWidget.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "stage/OvStageItem.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using BenchStats::median;

namespace {

constexpr int kPointsPerRow = 250;
constexpr int kStepMs = 2000;
constexpr int kMoves = 60;
constexpr int kRounds = 5;
constexpr int kFileMs = kPointsPerRow * kStepMs;
const int kRowKinds[] = {6, 3, 2};

struct PointScene
{
    PointScene() : panel(std::make_unique<OvTimeLineWidget>()), stage(std::make_unique<OvStageItem>(createGuid(), "Points"))
    {
        OvMsgEngine::instance()->sendMessage(OvTimeLineManager::MsgStageCreated, stage.get(), false);
        OvTimeLineCanvas *canvas = panel->manager()->canvas(stage->name());
        panel->manager()->setCurrentCanvas(canvas);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("points"));
        program->setDuration(kFileMs + 10000);
        program->open(stage.get(), true);
        OvProgramLayerItem *layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0).get();
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.name = QStringLiteral("curves");
        record.offsettime = 0;
        record.playtime = kFileMs;
        auto file = std::make_shared<OvProgramFileItem>(record);
        layer->addFile(file);
        OvMsgEngine::instance()->sendMessage(file.get(), OvTimeLineLayer::MsgFileAdded, file.get(), false);
        panel->resize(1920, 1080);
        panel->show();
        QApplication::processEvents();
        row = canvas->programNode(program.get())->row();
        OvTimeLineFile *node = row->program()->layerNode(layer)->fileNode(file.get());
        row->selectCell(node->cell(), false);
        row->on_expand_clicked();
        view = qobject_cast<OvTimeEffectView *>(node->effectView());
        const int width = row->layerRows().first()->timeArea()->width();
        row->timeLine()->setSpacing(double(kFileMs) / std::max(width, 1));
        row->timeLine()->setCurrentTime(0);
        for (int kind : kRowKinds) {
            file->timeEffect()->addEffect(kind, true);
            OvEffectLine &line = *file->timeEffect()->effectItem(kind)->line(0);
            QList<OvEffectPoint> points;
            for (int i = 0; i < kPointsPerRow; ++i) {
                OvEffectPoint point;
                // The unselected row's points lie between the others.
                point.time = i * kStepMs + (kind == 2 ? kStepMs / 2 : 0);
                point.value = (i % 10) * 10;
                points.append(point);
            }
            line.addPoints(points);
            line.clearSelection();
        }
        QApplication::processEvents();
        view->clearSelection();
        for (int kind : {6, 3}) {
            OvEffectPane *pane = view->paneOf(kind, 0);
            pane->line()->reselect([](QVector<OvEffectLine::Position> &all, OvEffectLine::Position p, int) {
                if (p->time > -OvEffectLine::sentinelTime && p->time < OvEffectLine::sentinelTime)
                    all.append(p);
            });
            view->addToSelection(pane);
        }
        QApplication::processEvents();
    }
    ~PointScene()
    {
        program->close();
        program.reset();
        panel.reset();
    }

    std::vector<int> times() const
    {
        std::vector<int> all;
        for (OvEffectPane *pane : view->panes())
            for (const OvEffectPoint &point : pane->line()->points())
                all.push_back(point.time);
        return all;
    }
    void repaintRows() const
    {
        for (OvEffectPane *pane : view->panes())
            pane->timeArea()->repaint();
    }

    std::unique_ptr<OvTimeLineWidget> panel;
    std::unique_ptr<OvStageItem> stage;
    std::unique_ptr<OvProgramItem> program;
    OvTimeProgramWidget *row = nullptr;
    OvTimeEffectView *view = nullptr;
};

void send(QWidget *area, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, area->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

// Paints of the rows' time areas, counted while a drag runs.
struct PaintCount : QObject
{
    int areas = 0;
    int frames = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        areas += event->type() == QEvent::Paint;
        return false;
    }
};

double dragMoves(PointScene &scene, PaintCount &paints)
{
    OvEffectPane *pane = scene.view->paneOf(6, 0);
    QWidget *area = pane->timeArea();
    const OvEffectLine::Position grabbed = std::next(pane->line()->selection().first(), 0);
    const QPoint from = pane->pointPos(grabbed).toPoint();
    send(area, QEvent::MouseMove, from, Qt::NoButton);
    send(area, QEvent::MouseButtonPress, from, Qt::LeftButton);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= kMoves; ++i) {
        send(area, QEvent::MouseMove, from + QPoint(i % 2 ? i : -i, 0), Qt::LeftButton);
        // What the event loop does next: one paint of what the move made
        // dirty.
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        paints.frames += 1;
    }
    const double ms = benchMsSince(start) / kMoves;
    send(area, QEvent::MouseButtonRelease, from, Qt::NoButton);
    return ms;
}

double bareMoves(PointScene &scene)
{
    const std::vector<int> times = scene.times();
    long long checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= kMoves; ++i) {
        std::vector<int> sorted = times;
        std::sort(sorted.begin(), sorted.end(), [i](int a, int b) { return std::abs(a - i) < std::abs(b - i); });
        checksum += sorted.front();
        scene.repaintRows();
    }
    const double ms = benchMsSince(start) / kMoves;
    if (checksum == 42)
        std::printf(" ");
    return ms;
}

} // namespace

void runKeyPointBenches()
{
    std::vector<double> ours, bare;
    PaintCount paints;
    for (int round = 0; round < kRounds; ++round) {
        PointScene scene;
        bareMoves(scene);
        bare.push_back(bareMoves(scene));
        for (OvEffectPane *pane : scene.view->panes())
            pane->timeArea()->installEventFilter(&paints);
        ours.push_back(dragMoves(scene, paints));
    }
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (median of 5)", "ours", "anchor", "ratio", "goal");
    printBenchRow("drag of 500 points on two rows (ms a move)", median(ours), median(bare), "<= 2 x, < 8 ms");
    std::printf("  rows' time areas painted a move: %.2f (the anchor repaints the three)\n",
                paints.frames ? double(paints.areas) / paints.frames : 0.0);
}

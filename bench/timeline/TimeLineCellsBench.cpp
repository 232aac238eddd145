// Cells on a 1920-pixel panel, each figure the median of a few rounds.
// Repaint: one program of four layers holding N cells side by side over the
// visible span; ours repaints the layer rows' time areas, the anchor one
// plain widget over each time area that fills the same rectangles and
// draws the same names with QPainter. Goal: at most 2 x.
// Drag: 200 cells on four layers, all selected; the pointer presses on one
// cell's body and moves 60 times; ours is the layer row's gesture (snapping,
// limits, the play-property steps and the repaints), the anchor writes the
// same 200 starts into the files and repaints the rows. It prints the
// commands the drag hands to peers (goal: one per cell, none while the
// pointer moves) and the undo entries it leaves (goal: one).
#include "TimeLineCellsBench.h"

#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItem.h"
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

#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <vector>

using BenchStats::median;

namespace {

constexpr int kLayers = 4;
constexpr int kRounds = 5;
constexpr int kRepaints = 60;
constexpr int kDragCells = 200;
constexpr int kDragMoves = 60;
const QSize kWindow(1920, 1080);

using Clock = std::chrono::steady_clock;

// Counts what the commands hand to the peers.
class CountingNetwork : public OvCMD::OvStationNetwork
{
public:
    CountingNetwork() { m_previous = install(this); }
    ~CountingNetwork() override { install(m_previous); }
    bool hasCore() const override { return true; }
    int localRole() const override { return 2; }
    bool peerCommandsAccepted() const override { return true; }
    bool knowsStationAddress(const QString &) const override { return false; }
    QString localAddress() const override { return {}; }
    void sendCommandToPeers(int flags, int, const OvDataPack &) override { sent += flags != 0; }
    int sent = 0;

private:
    OvCMD::OvStationNetwork *m_previous = nullptr;
};

struct Scene
{
    // `cells` files of `length` ms side by side, spread over the layers.
    Scene(int cells, int length)
        : panel(std::make_unique<OvTimeLineWidget>()), stage(std::make_unique<OvStageItem>(createGuid(), "Cells"))
    {
        OvMsgEngine::instance()->sendMessage(OvTimeLineManager::MsgStageCreated, stage.get(), false);
        OvTimeLineCanvas *canvas = panel->manager()->canvas(stage->name());
        panel->manager()->setCurrentCanvas(canvas);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("cells"));
        program->setDuration(qint64(cells) * length * 2);
        program->open(stage.get(), true);
        for (int l = 0; l < kLayers; ++l)
            layers.push_back(program->addLayer(createGuid(), QStringLiteral("layer %1").arg(l), l).get());
        for (int c = 0; c < cells; ++c)
            place(layers.at(c % kLayers), c, length);
        panel->resize(kWindow);
        panel->show();
        QApplication::processEvents();
        row = canvas->programNode(program.get())->row();
        // Every cell in view.
        const int width = row->layerRows().first()->timeArea()->width();
        row->timeLine()->setSpacing(std::max(2.5, double(cells / kLayers + 1) * length / std::max(width, 1)));
        row->timeLine()->setCurrentTime(0);
        QApplication::processEvents();
    }
    ~Scene()
    {
        program->close();
        program.reset();
        panel.reset();
    }
    void place(OvProgramLayerItem *layer, int index, int length)
    {
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.name = QStringLiteral("clip %1 of the bench").arg(index);
        record.offsettime = qint64(index / kLayers) * length;
        record.playtime = length;
        auto file = std::make_shared<OvProgramFileItem>(record);
        layer->addFile(file);
        OvMsgEngine::instance()->sendMessage(file.get(), OvTimeLineLayer::MsgFileAdded, file.get(), false);
    }

    std::unique_ptr<OvTimeLineWidget> panel;
    std::unique_ptr<OvStageItem> stage;
    std::unique_ptr<OvProgramItem> program;
    std::vector<OvProgramLayerItem *> layers;
    OvTimeProgramWidget *row = nullptr;
};

// The same rectangles and names as one layer row's cells, drawn plainly
// on a widget laid over that row's time area.
class BareCells : public QWidget
{
public:
    BareCells(OvTimeLayerItem *layer, QWidget *window) : QWidget(window)
    {
        QWidget *area = layer->timeArea();
        setGeometry(QRect(area->mapTo(window, QPoint(0, 0)), area->size()));
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (OvTimeFileItem *cell : layer->fileCells()) {
            const int x0 = layer->ruler()->posOfTime(cell->startTime());
            const int x1 = layer->ruler()->posOfTime(cell->endTime());
            cells.push_back({QRect(x0, 0, std::max(x1 - x0, 1), area->height() - 1), cell->node()->name()});
        }
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(29, 29, 29));
        painter.setPen(QColor(QStringLiteral("#EEEEEE")));
        for (const auto &[at, name] : cells) {
            painter.fillRect(at, QColor(QStringLiteral("#3c3d41")));
            painter.drawText(at, Qt::AlignCenter, painter.fontMetrics().elidedText(name, Qt::ElideRight, 400));
        }
    }

private:
    std::vector<std::pair<QRect, QString>> cells;
};

double repaintRows(const Scene &scene)
{
    const QList<OvTimeLayerItem *> rows = scene.row->layerRows();
    const auto start = Clock::now();
    for (int i = 0; i < kRepaints; ++i)
        for (OvTimeLayerItem *layer : rows)
            layer->timeArea()->repaint();
    return benchMsSince(start) / kRepaints;
}

double repaintBare(const std::vector<std::unique_ptr<BareCells>> &bare)
{
    const auto start = Clock::now();
    for (int i = 0; i < kRepaints; ++i)
        for (const auto &row : bare)
            row->repaint();
    return benchMsSince(start) / kRepaints;
}

void benchRepaints()
{
    for (int cells : {10, 100, 1000}) {
        std::vector<double> ours, bare;
        for (int round = 0; round < kRounds; ++round) {
            Scene scene(cells, 4000);
            std::vector<std::unique_ptr<BareCells>> plain;
            for (OvTimeLayerItem *layer : scene.row->layerRows())
                plain.push_back(std::make_unique<BareCells>(layer, scene.panel.get()));
            QApplication::processEvents();
            repaintBare(plain);
            bare.push_back(repaintBare(plain));
            plain.clear();
            QApplication::processEvents();
            repaintRows(scene);
            ours.push_back(repaintRows(scene));
        }
        const QByteArray figure = QStringLiteral("repaint of a row of %1 cells (ms)").arg(cells).toUtf8();
        printBenchRow(figure.constData(), median(ours), median(bare), "<= 2 x");
    }
}

void send(QWidget *area, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, area->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

struct Drag
{
    double msPerMove = 0;
    int toPeers = 0;
    int toPeersWhileMoving = 0;
    int undoable = 0;
};

Drag dragSelection(Scene &scene)
{
    CountingNetwork network;
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    const QList<OvTimeLayerItem *> rows = scene.row->layerRows();
    OvTimeFileItem *grabbed = rows.first()->fileCells().first();
    for (OvTimeLayerItem *layer : rows)
        for (OvTimeFileItem *cell : layer->fileCells())
            scene.row->selectCell(cell, true);
    OvTimeLayerItem *layer = grabbed->row();
    QWidget *area = layer->timeArea();
    const int x = layer->ruler()->posOfTime(grabbed->startTime()) + 8;
    const QPoint press(x, area->height() / 2);
    send(area, QEvent::MouseMove, press, Qt::NoButton);
    send(area, QEvent::MouseButtonPress, press, Qt::LeftButton);
    send(area, QEvent::MouseMove, press + QPoint(4, 0), Qt::LeftButton);
    const auto start = Clock::now();
    for (int m = 1; m <= kDragMoves; ++m) {
        send(area, QEvent::MouseMove, press + QPoint(4 + m, 0), Qt::LeftButton);
        QApplication::processEvents();
    }
    const double ms = benchMsSince(start) / kDragMoves;
    const int peersDuringMoves = network.sent;
    send(area, QEvent::MouseButtonRelease, press + QPoint(4 + kDragMoves, 0), Qt::NoButton);
    const Drag drag{ms, network.sent, peersDuringMoves, commands->historyCursor()};
    commands->setHistoryRecording(false);
    commands->clearHistory();
    return drag;
}

double writeStraight(Scene &scene)
{
    std::vector<OvProgramFileItem *> files;
    for (OvProgramLayerItem *layer : scene.layers)
        for (const auto &file : layer->fileList())
            files.push_back(file.get());
    const QList<OvTimeLayerItem *> rows = scene.row->layerRows();
    const auto start = Clock::now();
    for (int m = 1; m <= kDragMoves; ++m) {
        for (OvProgramFileItem *file : files) {
            PLAY_PROPERTY property = file->currentPlayProperty();
            property.offsettime += 10;
            file->setPlayProperty(property, false);
        }
        for (OvTimeLayerItem *layer : rows)
            layer->timeArea()->update();
        QApplication::processEvents();
    }
    return benchMsSince(start) / kDragMoves;
}

void benchDrag()
{
    std::vector<double> ours, straight;
    Drag last;
    for (int round = 0; round < kRounds; ++round) {
        Scene scene(kDragCells, 1000);
        straight.push_back(writeStraight(scene));
        last = dragSelection(scene);
        ours.push_back(last.msPerMove);
    }
    printBenchRow("drag of 200 selected cells, per move (ms)", median(ours), median(straight), "");
    std::printf("%-44s %10d %10d %7.2f  %s\n", "commands per drag to peers / cells", last.toPeers, kDragCells,
                double(last.toPeers) / kDragCells, "1 per cell");
    std::printf("%-44s %10d %10d %7.2f  %s\n", "  of them sent while the pointer moved", last.toPeersWhileMoving,
                kDragCells, double(last.toPeersWhileMoving) / kDragCells, "0");
    std::printf("%-44s %10d %10s %7s  %s\n", "undo entries per drag", last.undoable, "", "", "1");
}

} // namespace

void runCellBenches()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (median of 5)", "ours", "anchor", "ratio", "goal");
    benchRepaints();
    benchDrag();
}

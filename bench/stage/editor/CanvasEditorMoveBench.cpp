// How long the canvas editor takes over one pointer move while the operator
// drags a rectangle among others: 200 move events of a recorded drag (a
// hand's path with its hesitations, passing along rows of neighbours so that
// edges and corners snap on and off) are replayed into an editor on the real
// player core, over 10, 100 and 1,000 rectangles with border frames laid out
// in a grid. Each move runs the whole product path: the cursor confinement,
// the detector's corner and edge searches, the undo command merged into the
// gesture, the rectangle's and its border's update into the core and the
// moved-media message.
//
// Anchor, in the same run and on the same rectangles: the same moves with
// snapping off (no rectangle has the snap permission), which leaves
// everything but the detector. Prints the time per move of both and their
// ratio; the goals are at most 2x at 100 rectangles and under 16 ms per move
// at 1,000. EDITOR_BENCH_ROUNDS sets the rounds per figure (median; default
// 7); EDITOR_BENCH_ONLY=100 measures one count alone.
#include "common/BenchStats.h"
#include "support/OvTestPaths.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageItem.h"
#include "common/BenchSoftwareCore.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QUndoStack>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMoves = 200;
constexpr int kSide = 200;    // each rectangle is kSide x kSide / 2
constexpr int kPitch = 230;   // grid step: 30 units apart across, 130 down

// The recorded drag: 200 pointer positions relative to the press, a path
// that goes right along the first row, hesitates, drops a row and comes
// back, in steps of 1 to 14 pixels as a hand moves.
std::vector<QPoint> recordedPath()
{
    std::vector<QPoint> path;
    double x = 0, y = 0;
    for (int i = 0; i < kMoves; ++i) {
        const double phase = i / double(kMoves);
        const double speed = 2 + 12 * std::fabs(std::sin(i * 0.11));
        x += (phase < 0.55 ? 1 : -1) * speed;
        y += (phase > 0.45 && phase < 0.6) ? 9 : std::sin(i * 0.37) * 1.5;
        path.emplace_back(qRound(x), qRound(y));
    }
    return path;
}

int rounds()
{
    const char *text = std::getenv("EDITOR_BENCH_ROUNDS");
    return std::max(1, text ? std::atoi(text) : 7);
}

struct Scene
{
    OvStageItem stage{OvStageItem::preeditGuid, QStringLiteral("Bench")};
    OvRenderEditWidget editor;
    QUndoStack undo;
    OvRenderRectOwner owner;
    // What every rectangle shows: another canvas's picture.
    OvCanvasItem shown{createGuid(), QStringLiteral("Shown"), 1920, 1080};
    std::vector<OvRenderRectBase *> rects;
    int snappedMoves = 0;

    Scene(int count, bool snapping)
    {
        editor.setUndoStack(&undo);
        editor.setStage(&stage);
        editor.resize(1300, 760);
        editor.show();
        QApplication::processEvents();
        editor.setZoomFactor(0.5f);   // ten pixels snap over 20 units; the gaps are 30 and 130
        editor.setScrollPosition(0, 0);
        const int columns = int(std::ceil(std::sqrt(double(count))));
        const int flags = OvRenderEditWidget::AllEditFlags & ~(snapping ? 0 : OvRenderEditWidget::Snaps);
        for (int i = 0; i < count; ++i) {
            st_RenderRectInfo info;
            info.owner = &owner;
            info.destination = stage.background();
            info.source = shown.renderObject();
            info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
            info.dstRect = OvPointRectGeometry::rectAt(kPitch * (i % columns), kPitch * (i / columns), kSide, kSide / 2);
            OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
            editor.addEditRect(rect, 1, flags, false, true);
            rects.push_back(rect);
        }
        QApplication::processEvents();
    }
    ~Scene()
    {
        editor.setStage(nullptr);
        for (OvRenderRectBase *rect : rects)
            OvRenderRectManager::instance()->removeRenderRect(rect);
    }

    void send(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, editor.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&editor, &event);
    }

    // Nanoseconds per move of one replay of the drag.
    double replay(const std::vector<QPoint> &path)
    {
        const QPoint press(10, 5);   // on the first rectangle, at the grid's corner
        send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        QElapsedTimer timer;
        timer.start();
        // The posted messages of each move are delivered before the next,
        // as the event loop does between two moves.
        snappedMoves = 0;
        for (const QPoint &step : path) {
            send(QEvent::MouseMove, press + step, Qt::NoButton, Qt::LeftButton);
            QCoreApplication::sendPostedEvents();
            snappedMoves += editor.isSnapped() ? 1 : 0;
        }
        const qint64 spent = timer.nsecsElapsed();
        send(QEvent::MouseButtonRelease, press + path.back(), Qt::LeftButton, Qt::NoButton);
        undo.undo();   // back to the start for the next round
        undo.clear();
        QApplication::processEvents();
        return double(spent) / double(path.size());
    }
};

double measure(int count, bool snapping, const std::vector<QPoint> &path, int *snappedMoves = nullptr)
{
    Scene scene(count, snapping);
    scene.replay(path);   // warm-up
    std::vector<double> times;
    for (int round = 0; round < rounds(); ++round)
        times.push_back(scene.replay(path));
    if (snappedMoves)
        *snappedMoves = scene.snappedMoves;
    return BenchStats::median(times);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InvokerHelper::initOnLoad();
    OvVideoPlayerBinding *binding = BenchSoftwareCore::install();
    if (!binding)
        return 1;
    const std::vector<QPoint> path = recordedPath();
    std::printf("canvas editor, %d recorded moves of a drag; time per move (median of %d rounds)\n", kMoves, rounds());
    std::printf("%12s %16s %22s %8s %15s\n", "rectangles", "snapping (ms)", "anchor: no snap (ms)", "ratio",
                "snapped moves");
    // EDITOR_BENCH_ONLY names one count (for a profile of it).
    const int only = std::getenv("EDITOR_BENCH_ONLY") ? std::atoi(std::getenv("EDITOR_BENCH_ONLY")) : 0;
    for (int count : {10, 100, 1000}) {
        if (only && count != only)
            continue;
        int snapped = 0;
        const double withSnap = measure(count, true, path, &snapped);
        const double without = measure(count, false, path);
        std::printf("%12d %16.4f %22.4f %8.2f %15d\n", count, withSnap / 1e6, without / 1e6, withSnap / without,
                    snapped);
        std::fflush(stdout);
    }
    OvVideoPlayerLoader::install(nullptr);
    delete binding;
    return 0;
}

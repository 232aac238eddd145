// Dragging a panel of the free layout: one setRegion per mouse move (clamp,
// snap against 19 other visible docked items and the four outer bands,
// minimum size, relative placement, geometry) with 20 docked items. The
// anchor is the bare QWidget::setGeometry of the same item to the same
// rectangles in the same run. Goal: under 1 ms per move and at most 5 times
// the bare call.
#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kItems = 20;
constexpr int kMoves = 20000;
constexpr int kRepeats = 5;

std::vector<QRect> dragPath()
{
    std::vector<QRect> path;
    path.reserve(kMoves);
    for (int i = 0; i < kMoves; ++i)
        path.emplace_back((i * 7) % 1500, (i * 3) % 900, 300, 200);
    return path;
}

template <class Move>
double nanosPerMove(const std::vector<QRect>& path, Move move)
{
    QElapsedTimer timer;
    timer.start();
    for (const QRect& r : path)
        move(r);
    return double(timer.nsecsElapsed()) / double(path.size());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    OvFreeLayoutWidget layout(OvFreeLayoutWidget::RelativeRelayout);
    layout.resize(1920, 1080);
    layout.show();
    for (int i = 0; i < kItems; ++i) {
        const QRectF place((i % 5) * 0.2, (i / 5) * 0.25, 0.19, 0.24);
        layout.addChild(QStringLiteral("panel %1").arg(i), new QLabel, {place, true, false}, {place, true, false});
    }
    layout.useDefaultLayout();
    OvFreeLayoutItem* dragged = layout.items().first();
    const std::vector<QRect> path = dragPath();

    std::vector<double> ours, anchor;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        ours.push_back(nanosPerMove(path, [dragged](const QRect& r) { dragged->setRegion(r, 0); }));
        anchor.push_back(nanosPerMove(path, [dragged](const QRect& r) { dragged->QWidget::setGeometry(r); }));
    }
    std::sort(ours.begin(), ours.end());
    std::sort(anchor.begin(), anchor.end());
    const double oursMedian = ours[kRepeats / 2];
    const double anchorMedian = anchor[kRepeats / 2];
    std::printf("free layout drag, %d docked items, %d moves, median of %d runs\n", kItems, kMoves, kRepeats);
    std::printf("  setRegion per move:            %8.0f ns\n", oursMedian);
    std::printf("  QWidget::setGeometry (anchor): %8.0f ns\n", anchorMedian);
    std::printf("  ratio: %.2f (goal <= 5), under 1 ms: %s\n", oursMedian / anchorMedian,
                oursMedian < 1e6 ? "yes" : "no");
    return 0;
}

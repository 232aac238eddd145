#pragma once
// The snapping rule of a free layout item, apart from any widget: where a
// requested rectangle lands among the other items and the layout's edges.
#include <QRect>
#include <QVector>

namespace OvFreeLayoutSnap {

// Snap distance, overlap threshold, outer band and minimum size, in pixels.
constexpr int kSnap = 8;
constexpr int kOverlap = 16;
constexpr int kBand = 20;
constexpr int kMinimum = 100;

// r: the requested rectangle; mask: the edges being dragged (0: a move);
// others: the visible other items; size: the layout's size; keepInside: clamp
// r to the layout first (the layout does not confine the cursor).
QRect place(QRect r, int mask, const QVector<QRect>& others, const QSize& size, bool keepInside);

}  // namespace OvFreeLayoutSnap

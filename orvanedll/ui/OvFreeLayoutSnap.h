#pragma once
// The snapping rule of a free layout item, apart from any widget: where a
// requested rectangle lands among the other items and the layout's edges.
#include <QRect>
#include <QRectF>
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

// Relative placements past this many layout sizes are no arrangement anyone
// made: only a damaged stored layout holds them.
constexpr qreal kMaxRelative = 16;

// Whether a stored placement is one a layout could have saved: every value
// finite and within kMaxRelative (relative) or the widget size limit (pixels).
bool isStorable(const QRectF& placement, bool relative);

// r with every value held within the widget size limit, NaN taken as 0, so
// that rounding it to pixels stays within int.
QRectF withinWidgetLimits(const QRectF& r);

}  // namespace OvFreeLayoutSnap

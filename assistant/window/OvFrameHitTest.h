#pragma once
// Where a point lies on the frameless window's frame: edge flags 1 left,
// 2 right, 4 top, 8 bottom (5, 6, 9 and 10 the corners), the pointer shape
// of each, and where a maximised window dragged by its title goes back to
// its normal size under the pointer.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace OvFrameHitTest {
// Where the main window's pointer is: the 3 px resize band (with its edge
// flags; each corner zone runs 4 px along both its edges), the 40 px title
// zone below the band, or the body.
enum class Zone { Body, Header, Bound };
struct Hit
{
    Zone zone;
    int flags;
};
Hit windowZone(const QSize &window, const QPoint &point);
int edges(const QSize &window, const QPoint &point, int border);
Qt::CursorShape cursorFor(int edges);
// The normal geometry a drag from the maximised `maximised` restores to: the
// same relative grab across, the pointer 10 px into the title strip.
QRect restoredGeometry(const QRect &maximised, const QSize &normal, const QPoint &globalPointer);
} // namespace OvFrameHitTest

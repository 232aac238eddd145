#include "window/OvFrameHitTest.h"

namespace OvFrameHitTest {

int edges(const QSize &window, const QPoint &point, int border)
{
    int flags = 0;
    if (point.x() < border)
        flags |= 1;
    if (point.x() >= window.width() - border)
        flags |= 2;
    if (point.y() < border)
        flags |= 4;
    if (point.y() >= window.height() - border)
        flags |= 8;
    return flags;
}

Qt::CursorShape cursorFor(int flags)
{
    switch (flags) {
    case 5:
    case 10: return Qt::SizeFDiagCursor;
    case 6:
    case 9: return Qt::SizeBDiagCursor;
    case 1:
    case 2: return Qt::SizeHorCursor;
    case 4:
    case 8: return Qt::SizeVerCursor;
    default: return Qt::ArrowCursor;
    }
}

QRect restoredGeometry(const QRect &maximised, const QSize &normal, const QPoint &globalPointer)
{
    const double grab = double(globalPointer.x() - maximised.left()) / qMax(1, maximised.width());
    return QRect(QPoint(globalPointer.x() - int(grab * normal.width()), globalPointer.y() - 10), normal);
}

} // namespace OvFrameHitTest

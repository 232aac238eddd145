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

Hit windowZone(const QSize &window, const QPoint &point)
{
    const QRect inner(QPoint(3, 3), QPoint(window.width() - 4, window.height() - 4));
    if (inner.contains(point))
        return {point.y() >= inner.top() + 40 ? Zone::Body : Zone::Header, 0};
    const int flags = edges(window, point, 4);
    return {flags ? Zone::Bound : Zone::Body, flags};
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

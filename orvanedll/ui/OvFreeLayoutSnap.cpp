#include "ui/OvFreeLayoutSnap.h"

#include <QWidget>

#include <cmath>

namespace OvFreeLayoutSnap {
namespace {

enum { Left = 1, Right = 2, Top = 4, Bottom = 8 };

// Puts one edge at a value: a resize sets the edge, a move shifts the whole
// rectangle, and an edge that is not being dragged stays.
void putEdge(QRect& r, int edge, int value, int mask)
{
    if (mask & edge) {
        switch (edge) {
        case Left: r.setLeft(value); break;
        case Right: r.setRight(value); break;
        case Top: r.setTop(value); break;
        default: r.setBottom(value); break;
        }
    } else if (mask == 0) {
        switch (edge) {
        case Left: r.moveLeft(value); break;
        case Right: r.moveRight(value); break;
        case Top: r.moveTop(value); break;
        default: r.moveBottom(value); break;
        }
    }
}

qreal withinWidgetLimit(qreal value)
{
    return std::isnan(value) ? 0.0 : qBound<qreal>(-QWIDGETSIZE_MAX, value, QWIDGETSIZE_MAX);
}

void keepInsideLayout(QRect& r, int mask, const QSize& size)
{
    const int lastX = size.width() - 1;
    const int lastY = size.height() - 1;
    if (r.bottom() > lastY)
        (mask & Bottom) ? r.setBottom(lastY) : r.moveBottom(lastY);
    if (r.right() > lastX)
        (mask & Right) ? r.setRight(lastX) : r.moveRight(lastX);
    if (r.top() < 0)
        (mask & Top) ? r.setTop(0) : r.moveTop(0);
    if (r.left() < 0)
        (mask & Left) ? r.setLeft(0) : r.moveLeft(0);
}

void besideHorizontally(QRect& r, const QRect& i, const QRect& o, int mask)
{
    if (i.center().x() < o.center().x())
        putEdge(r, Right, o.left() - 1, mask);
    else
        putEdge(r, Left, o.right() + 1, mask);
}

void besideVertically(QRect& r, const QRect& i, const QRect& o, int mask)
{
    if (i.center().y() < o.center().y())
        putEdge(r, Bottom, o.top() - 1, mask);
    else
        putEdge(r, Top, o.bottom() + 1, mask);
}

void snapTo(QRect& r, const QRect& probe, const QRect& o, int mask)
{
    const QRect i = probe.intersected(o);
    if (i.isEmpty())
        return;
    const bool tall = i.height() > kOverlap;
    const bool wide = i.width() > kOverlap;
    if (tall && wide)
        return;
    if (tall) {
        besideHorizontally(r, i, o, mask);
        if (qAbs(r.top() - o.top()) <= kSnap)
            putEdge(r, Top, o.top(), mask);
        if (qAbs(r.bottom() - o.bottom()) <= kSnap)
            putEdge(r, Bottom, o.bottom(), mask);
    } else if (wide) {
        besideVertically(r, i, o, mask);
        if (qAbs(r.left() - o.left()) <= kSnap)
            putEdge(r, Left, o.left(), mask);
        if (qAbs(r.right() - o.right()) <= kSnap)
            putEdge(r, Right, o.right(), mask);
    } else {
        besideHorizontally(r, i, o, mask);
        besideVertically(r, i, o, mask);
    }
}

}  // namespace

QRect place(QRect r, int mask, const QVector<QRect>& others, const QSize& size, bool keepInside)
{
    if (keepInside)
        keepInsideLayout(r, mask, size);
    const int w = size.width();
    const int h = size.height();
    QVector<QRect> obstacles = others;
    obstacles << QRect(-kBand, 0, kBand, h) << QRect(0, -kBand, w, kBand) << QRect(w, 0, kBand, h)
              << QRect(0, h, w, kBand);
    const QRect probe = r.adjusted(-kSnap, -kSnap, kSnap, kSnap);
    for (const QRect& o : obstacles)
        snapTo(r, probe, o, mask);
    if ((mask & Top) && r.top() >= r.bottom() - kMinimum)
        r.setTop(r.bottom() - kMinimum);
    if ((mask & Left) && r.left() >= r.right() - kMinimum)
        r.setLeft(r.right() - kMinimum);
    return r;
}

bool isStorable(const QRectF& placement, bool relative)
{
    const qreal limit = relative ? kMaxRelative : qreal(QWIDGETSIZE_MAX);
    for (qreal value : {placement.x(), placement.y(), placement.width(), placement.height()}) {
        if (!(std::abs(value) <= limit))
            return false;
    }
    return true;
}

QRectF withinWidgetLimits(const QRectF& r)
{
    return QRectF(withinWidgetLimit(r.x()), withinWidgetLimit(r.y()), withinWidgetLimit(r.width()),
                  withinWidgetLimit(r.height()));
}

}  // namespace OvFreeLayoutSnap

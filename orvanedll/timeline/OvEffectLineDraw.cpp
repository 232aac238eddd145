// The key-frame line as the effect panes draw and hit it: its curve, its
// markers and range labels, and what the pointer is over.
#include "timeline/OvEffectLine.h"

#include "timeline/OvEffectCurveGeometry.h"
#include "timeline/OvEffectItem.h"
#include "timeline/OvKeyPointMarker.h"
#include "timeline/OvTimeLine.h"

#include <QPainter>
#include <QPainterPath>
#include <QReadLocker>

#include <cmath>

namespace {

double bezierCurvature(const double c[4], double s)
{
    return 6 * (1 - s) * c[0] + (18 * s - 12) * c[1] + (6 - 18 * s) * c[2] + 6 * s * c[3];
}

// The projection of m on the straight segment: its parameter and distance.
void projectOnLine(const QPointF &p1, const QPointF &p2, const QPointF &m, double &u, double &distance)
{
    const QPointF d = p2 - p1;
    const double length2 = QPointF::dotProduct(d, d);
    u = length2 > 0 ? QPointF::dotProduct(m - p1, d) / length2 : -1;
    const QPointF off = (m - p1) - u * d;
    distance = std::hypot(off.x(), off.y());
}

// The nearest curve parameter by Newton steps on the squared distance.
void projectOnBezier(const QPointF c[4], const QPointF &m, double &u, double &distance)
{
    const double x[4] = {c[0].x(), c[1].x(), c[2].x(), c[3].x()};
    const double y[4] = {c[0].y(), c[1].y(), c[2].y(), c[3].y()};
    double s = 0.5;
    for (int step = 0; step < 101; ++step) {
        const double bx = OvEffectPoint::bezier(x, s) - m.x();
        const double by = OvEffectPoint::bezier(y, s) - m.y();
        const double dx = OvEffectPoint::bezierSlope(x, s);
        const double dy = OvEffectPoint::bezierSlope(y, s);
        const double f1 = bx * dx + by * dy;
        const double f2 = dx * dx + bx * bezierCurvature(x, s) + dy * dy + by * bezierCurvature(y, s);
        if (!(std::isfinite(f2) && f2 != 0))
            break;
        const double d = f1 / f2;
        s -= d;
        if (!std::isfinite(s))
            break;
        if (std::fabs(d) < 0.0001)
            break;
    }
    if (!std::isfinite(s)) {
        u = -1;
        distance = 1e9;
        return;
    }
    const QPoint at(int(OvEffectPoint::bezier(x, s)), int(OvEffectPoint::bezier(y, s)));
    distance = std::hypot(at.x() - m.x(), at.y() - m.y());
    u = s;
}

} // namespace

bool OvEffectLine::holds(Position point) const
{
    QReadLocker lock(&m_lock);
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        if (it == point)
            return true;
    }
    return false;
}

bool OvEffectLine::isSelected(Position point) const
{
    QReadLocker lock(&m_lock);
    return m_selection.contains(point);
}

void OvEffectLine::segmentPositions(const OvEffectPoint &a, const OvEffectPoint &b,
                                    const OvEffectCurveGeometry &geometry, QPointF controls[4]) const
{
    controls[0] = a.widgetPos;
    controls[1] = geometry.posOf(a.time + a.outHandle.x(), a.value + a.outHandle.y());
    controls[2] = geometry.posOf(b.time + b.inHandle.x(), b.value + b.inHandle.y());
    controls[3] = b.widgetPos;
}

OvEffectLine::Hit OvEffectLine::hitTest(const OvEffectCurveGeometry &geometry, const QPointF &mouse) const
{
    Hit hit;
    {
        QReadLocker lock(&m_lock);
        for (auto it = m_points.begin(); it != m_points.end(); ++it) {
            it->widgetPos = geometry.posOf(*it);
            if ((it->widgetPos - mouse).manhattanLength() <= pointHitPixels) {
                hit.point = it;
                hit.kind = OnPoint;
                return hit;
            }
        }
    }
    QReadLocker lock(&m_lock);
    auto nearest = m_points.begin();
    double best = 1e300;
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        const QPointF d = it->widgetPos - mouse;
        const double distance = std::hypot(d.x(), d.y());
        if (distance < best) {
            best = distance;
            nearest = it;
        }
    }
    const auto segmentHit = [&](Position a, Position b) {
        const bool straight = a == m_points.begin() || std::next(b) == m_points.end()
                              || (a->type == OvEffectPoint::Linear && b->type == OvEffectPoint::Linear);
        double u = -1;
        double distance = 0;
        if (straight) {
            projectOnLine(a->widgetPos, b->widgetPos, mouse, u, distance);
        } else {
            QPointF controls[4];
            segmentPositions(*a, *b, geometry, controls);
            projectOnBezier(controls, mouse, u, distance);
        }
        if (u >= 0 && u <= 1 && distance <= segmentHitPixels) {
            hit.point = a;
            hit.u = u;
            hit.kind = OnSegment;
            return true;
        }
        return false;
    };
    if (nearest != m_points.begin() && segmentHit(std::prev(nearest), nearest))
        return hit;
    if (std::next(nearest) != m_points.end() && segmentHit(nearest, std::next(nearest)))
        return hit;
    return hit;
}

QPair<OvEffectLine::Position, OvEffectLine::Position> OvEffectLine::visibleRangeLocked(const OvTimeLine *ruler,
                                                                                      int start) const
{
    const qint64 visibleStart = ruler ? ruler->currentTime() : 0;
    const qint64 visibleEnd = ruler ? ruler->endTime() : 0;
    auto q = m_points.begin();
    while (q != m_points.end() && start + qint64(q->time) < visibleStart)
        ++q;
    auto e = q;
    while (e != m_points.end() && start + qint64(e->time) < visibleEnd)
        ++e;
    const auto from = q == m_points.begin() ? q : std::prev(q);
    return {from, e};
}

QPair<OvEffectLine::Position, OvEffectLine::Position> OvEffectLine::visibleRange(const OvTimeLine *ruler) const
{
    const int start = itemStart();
    QReadLocker lock(&m_lock);
    return visibleRangeLocked(ruler, start);
}

void OvEffectLine::paintCurve(QPainter &painter, const OvEffectCurveGeometry &geometry) const
{
    QReadLocker lock(&m_lock);
    const auto range = visibleRangeLocked(geometry.ruler, geometry.itemStart);
    const auto last = std::prev(m_points.end());
    for (auto p = range.first; p != range.second && p != last; ++p) {
        const auto n = std::next(p);
        p->widgetPos = geometry.posOf(*p);
        n->widgetPos = geometry.posOf(*n);
        if (p == m_points.begin()) {
            painter.drawLine(QPointF(0, n->widgetPos.y()), n->widgetPos);
        } else if (n == last) {
            painter.drawLine(p->widgetPos, QPointF(painter.viewport().width(), p->widgetPos.y()));
        } else if (p->type == OvEffectPoint::Smooth || n->type == OvEffectPoint::Smooth) {
            QPointF controls[4];
            segmentPositions(*p, *n, geometry, controls);
            QPainterPath path(controls[0]);
            path.cubicTo(controls[1], controls[2], controls[3]);
            painter.drawPath(path);
        } else {
            painter.drawLine(p->widgetPos, n->widgetPos);
        }
    }
}

void OvEffectLine::paintMarkers(QPainter &painter, const OvEffectCurveGeometry &geometry, bool midHeight) const
{
    QReadLocker lock(&m_lock);
    const auto range = visibleRangeLocked(geometry.ruler, geometry.itemStart);
    const QSet<const OvEffectPoint *> selected = selectedPoints();
    for (auto p = range.first; p != range.second; ++p) {
        if (isSentinel(*p))
            continue;
        const QPointF at = midHeight ? QPointF(geometry.xOf(p->time), geometry.height / 2.0) : geometry.posOf(*p);
        OvKeyPointMarker::draw(painter, at, selected.contains(&*p));
    }
}

void OvEffectLine::paintRangeLabels(QPainter &painter, const OvEffectCurveGeometry &geometry) const
{
    const OvEffectItem *owner = m_item.data();
    if (!owner || !geometry.ruler)
        return;
    const QPair<int, int> span = owner->timeRange();
    const int x0 = geometry.ruler->posOfTime(span.first);
    const int x1 = geometry.ruler->posOfTime(span.second);
    const int h = painter.viewport().height();
    const QString hiText = m_attribute.valueText(m_hi);
    const QString loText = m_attribute.valueText(m_lo);
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QColor(0xbb, 0xbb, 0xbb));
    const auto box = [](int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); };
    painter.drawText(box(x0 - 1000, -2, x0 - 5, 1000), Qt::AlignRight | Qt::AlignTop, hiText);
    painter.drawText(box(x0 - 1000, h - 1000, x0 - 5, h + 2), Qt::AlignRight | Qt::AlignBottom, loText);
    painter.drawText(box(x1 + 5, -2, x1 + 1000, 1000), Qt::AlignLeft | Qt::AlignTop, hiText);
    painter.drawText(box(x1 + 5, h - 1000, x1 + 1000, h + 2), Qt::AlignLeft | Qt::AlignBottom, loText);
    painter.restore();
}

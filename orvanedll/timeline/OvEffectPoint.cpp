#include "timeline/OvEffectPoint.h"

#include "timeline/OvEffectLine.h"

#include <QDataStream>
#include <QWriteLocker>

#include <cmath>

namespace {

constexpr int newtonSteps = 101;
constexpr double newtonTolerance = 0.001;
constexpr int bisectionSteps = 60;

// The parameter where the increasing time curve reaches the target.
double bisect(const double x[4], double target)
{
    double low = 0;
    double high = 1;
    for (int i = 0; i < bisectionSteps; ++i) {
        const double middle = (low + high) / 2;
        if (OvEffectPoint::bezier(x, middle) < target)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

} // namespace

double OvEffectPoint::bezier(const double c[4], double s)
{
    const double r = 1 - s;
    return r * r * r * c[0] + 3 * r * r * s * c[1] + 3 * r * s * s * c[2] + s * s * s * c[3];
}

double OvEffectPoint::bezierSlope(const double c[4], double s)
{
    const double r = 1 - s;
    return 3 * r * r * (c[1] - c[0]) + 6 * r * s * (c[2] - c[1]) + 3 * s * s * (c[3] - c[2]);
}

double OvEffectPoint::solveBezier(const double x[4], double target)
{
    double s = 0.5;
    for (int step = 0; step < newtonSteps; ++step) {
        // Coincident handles flatten the time curve: a Newton step would
        // divide by zero there, so the solve walks the interval instead.
        const double slope = bezierSlope(x, s);
        const double d = slope == 0 ? NAN : (bezier(x, s) - target) / slope;
        if (!std::isfinite(d))
            return bisect(x, target);
        s -= d;
        if (std::fabs(d) < newtonTolerance)
            break;
    }
    return s;
}

void OvEffectPoint::segmentControls(double x[4], double y[4]) const
{
    const OvEffectPoint &next = *std::next(position);
    x[0] = time;
    x[1] = time + outHandle.x();
    x[2] = next.time + next.inHandle.x();
    x[3] = next.time;
    y[0] = value;
    y[1] = value + outHandle.y();
    y[2] = next.value + next.inHandle.y();
    y[3] = next.value;
}

double OvEffectPoint::interpolate(double fraction) const
{
    const OvEffectPoint &next = *std::next(position);
    if (type == Linear && next.type == Linear)
        return (1 - fraction) * value + fraction * next.value;
    double x[4];
    double y[4];
    segmentControls(x, y);
    const double target = time + (next.time - time) * fraction;
    return bezier(y, solveBezier(x, target));
}

bool OvEffectPoint::isFirstKey() const
{
    return position != line->m_points.begin() && std::prev(position) == line->m_points.begin();
}

bool OvEffectPoint::isLastKey() const
{
    const auto next = std::next(position);
    return next != line->m_points.end() && std::next(next) == line->m_points.end();
}

void OvEffectPoint::updateHandles()
{
    const auto &points = line->m_points;
    if (type != Smooth || position == points.begin() || std::next(position) == points.end() || isFirstKey()
        || isLastKey())
        return;
    const OvEffectPoint &a = *std::prev(position);
    const OvEffectPoint &c = *std::next(position);
    const QPointF d(c.time - a.time, c.value - a.value);
    const QPointF h = d / 2;
    const double dd = QPointF::dotProduct(d, d);
    // Neighbours on one spot leave no line to project onto: the point then
    // sits in its middle.
    const double u = dd == 0 ? 0.5 : QPointF::dotProduct(QPointF(time - a.time, value - a.value), d) / dd;
    inHandle = -u * h;
    inHandle.setX(qMax(qMin(inHandle.x(), 0.0), double(a.time - time)));
    outHandle = (1 - u) * h;
    outHandle.setX(qMin(qMax(outHandle.x(), 0.0), double(c.time - time)));
}

void OvEffectPoint::refreshNeighbourHandles()
{
    const auto &points = line->m_points;
    updateHandles();
    if (position != points.begin() && !isFirstKey())
        std::prev(position)->updateHandles();
    if (std::next(position) != points.end() && !isLastKey())
        std::next(position)->updateHandles();
}

void OvEffectPoint::applyTimeValue(int newTime, double newValue)
{
    time = newTime;
    value = newValue;
    refreshNeighbourHandles();
}

void OvEffectPoint::setTimeValue(int newTime, double newValue)
{
    QWriteLocker lock(&line->m_lock);
    applyTimeValue(newTime, newValue);
    line->refreshOrder();
}

void OvEffectPoint::setType(int newType)
{
    QWriteLocker lock(&line->m_lock);
    if (type == newType)
        return;
    type = newType;
    updateHandles();
}

QDataStream &operator<<(QDataStream &stream, const OvEffectPoint &point)
{
    return stream << point.time << point.value << point.type;
}

QDataStream &operator>>(QDataStream &stream, OvEffectPoint &point)
{
    point = OvEffectPoint();
    return stream >> point.time >> point.value >> point.type;
}

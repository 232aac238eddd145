#pragma once
// Where a key-frame line's points stand in a pane's time area: x from the
// program's ruler, y from the line's display range between 5 pixels below
// the top and 5 above the bottom. A flat range (lo = hi, as a line bound
// to one value has) is spread over one unit either side, so the curve
// lies at mid-height instead of dividing by zero.
#include "timeline/OvEffectPoint.h"
#include "timeline/OvTimeLine.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

struct OvEffectCurveGeometry
{
    static constexpr int margin = 5;
    static constexpr double fallbackHalfSpan = 1.0;

    const OvTimeLine *ruler = nullptr;
    // The absolute time of the line's relative time 0.
    int itemStart = 0;
    int height = 0;
    double lo = 0;
    double hi = 0;

    int top() const { return margin; }
    int bottom() const { return height - margin; }
    bool flat() const { return !(std::isfinite(hi - lo) && hi - lo > 1e-12); }
    double low() const { return flat() ? lo - fallbackHalfSpan : lo; }
    double span() const { return flat() ? 2 * fallbackHalfSpan : hi - lo; }
    double rows() const { return std::max(bottom() - top(), 1); }

    double yOf(double value) const { return bottom() - (value - low()) * rows() / span(); }
    double valueAtY(double y) const { return (bottom() - y) * span() / rows() + low(); }
    int xOf(double relativeTime) const
    {
        if (!ruler)
            return 0;
        const double absolute = std::clamp<double>(itemStart + relativeTime, -2147483647.0, 2147483647.0);
        return ruler->posOfTime(int(absolute));
    }
    QPointF posOf(double relativeTime, double value) const { return QPointF(xOf(relativeTime), yOf(value)); }
    QPointF posOf(const OvEffectPoint &point) const { return posOf(point.time, point.value); }
};

// The warp and blend manager's geometry: where a warped output's whole
// picture lies, canvas points in blend-map pixels, and the default pair of
// rectangles of an area.
#include "displays/OvDeforMergeManager.h"

#include "stage/OvPointRectGeometry.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

PointRect axisRect(double left, double top, double right, double bottom)
{
    PointRect r{};
    r.pt[0] = {left, top};
    r.pt[1] = {right, top};
    r.pt[2] = {left, bottom};
    r.pt[3] = {right, bottom};
    return r;
}

} // namespace

PointRect OvDeforMergeManager::adapteDstRect(float r0, float r1, float r2, float r3, const PointRect &rect)
{
    float w = 0, h = 0;
    OvPointRectGeometry::sideLengths(rect, w, h);
    const float sw = w / r2;
    const float sh = h / r3;
    const double left = rect.pt[0].x - double(sw * r0);
    const double top = rect.pt[0].y - double(sh * r1);
    return axisRect(left, top, left + sw, top + sh);
}

QPoint OvDeforMergeManager::adapteMergePoint(const PointRect &rect, float width, float height, const QPoint &point)
{
    double left = rect.pt[0].x, top = rect.pt[0].y;
    for (const DPOINT &p : rect.pt) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
    }
    float w = 0, h = 0;
    OvPointRectGeometry::sideLengths(rect, w, h);
    const float x = (float(point.x()) - float(left)) * width / w;
    const float y = (float(point.y()) - float(top)) * height / h;
    return QPoint(int(x), int(y));
}

QVector<PointRect> OvDeforMergeManager::adaptePointRectWithSacale(float width, float height)
{
    const float k = 1.77f;
    float cw, ch, left, top, right, bottom;
    if (width >= height * k) {
        cw = height * k;
        ch = height;
        left = (width - cw) * 0.5f;
        top = 0;
        right = width - left;
        bottom = height;
    } else {
        cw = width;
        ch = width / k;
        left = 0;
        top = (height - ch) * 0.5f;
        right = width;
        bottom = height - top;
    }
    // Each step in double, each result rounded to single precision.
    const float dx = float(double(float(double(cw) / 1.2)) * 0.1);
    const float dy = float(double(float(double(ch) / 1.2)) * 0.1);
    return {axisRect(left, top, right, bottom), axisRect(left + dx, top + dy, right - dx, bottom - dy)};
}

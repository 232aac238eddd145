#include "programs/OvPlacementGeometry.h"

#include <QRectF>

#include <QtGlobal>

#include <cmath>

namespace OvPlacementGeometry {

namespace {

int roundDownToEven(double value)
{
    const int rounded = int(std::lround(value));
    return rounded - (rounded % 2);
}

double cross(const DPOINT &a, const DPOINT &b, const DPOINT &p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

double rectAngle(const PointRect &rect)
{
    const DPOINT &left = rect.pt[0];
    const DPOINT &right = rect.pt[1];
    double angle = std::atan2(right.y - left.y, right.x - left.x);
    if (angle < 0)
        angle += 2 * M_PI;
    return angle;
}

float rotationDegrees(const PointRect &rect)
{
    const float degrees = float(rectAngle(rect) * 180.0 / 3.141592653589);
    return std::lround(degrees) >= 360 ? 0.0f : degrees;
}

FittedSize fitAspectSize(int width, int height, float aspect)
{
    FittedSize fitted{width, height, aspect};
    if (std::fabs(aspect - 1.0f) < 0.00001f || width <= 0 || height <= 0 || aspect <= 0.0f)
        return fitted;
    fitted.aspect = float(width) / float(height) * aspect;
    fitted.height = height;
    fitted.width = roundDownToEven(height * double(fitted.aspect));
    if (fitted.width > width) {
        fitted.width = width;
        fitted.height = roundDownToEven(width / double(fitted.aspect));
    }
    return fitted;
}

bool containsPoint(const PointRect &rect, const DPOINT &point)
{
    // The corners in order round the edge; a quadrilateral without area
    // holds no point.
    const DPOINT ring[4] = {rect.pt[0], rect.pt[1], rect.pt[3], rect.pt[2]};
    double area = 0;
    for (int i = 0; i < 4; ++i)
        area += ring[i].x * ring[(i + 1) % 4].y - ring[(i + 1) % 4].x * ring[i].y;
    if (std::fabs(area) < 1e-9)
        return false;
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < 4; ++i) {
        const double side = cross(ring[i], ring[(i + 1) % 4], point);
        positive = positive || side > 0;
        negative = negative || side < 0;
    }
    return !(positive && negative);
}

PointRect rectAt(double x, double y, double width, double height)
{
    return PointRect{{{x, y}, {x + width, y}, {x, y + height}, {x + width, y + height}}};
}

bool overlapsInside(const PointRect &rect, const PointRect &other)
{
    const auto boundsOf = [](const PointRect &r) {
        qreal left = r.pt[0].x, right = left, top = r.pt[0].y, bottom = top;
        for (const DPOINT &point : r.pt) {
            left = qMin(left, qreal(point.x));
            right = qMax(right, qreal(point.x));
            top = qMin(top, qreal(point.y));
            bottom = qMax(bottom, qreal(point.y));
        }
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    };
    const QRectF shrunk = boundsOf(rect).adjusted(1, 1, -1, -1);
    return shrunk.isValid() && shrunk.intersects(boundsOf(other));
}

} // namespace OvPlacementGeometry

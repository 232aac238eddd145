#include "stage/OvPointRectGeometry.h"

#include "shell/OvShellHelpers.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace OvPointRectGeometry {

namespace {

constexpr double kPi = 3.141592653589;
constexpr double kTwoPi = 6.283185307178;
constexpr float kHalfPiF = 1.5707964f;
constexpr float kPiF = 3.1415927f;
constexpr float kThreeHalfPiF = 4.712389f;

float radians(float degrees)
{
    return float(double(degrees) * kPi / 180.0);
}

DPOINT &tl(PointRect &r) { return r.pt[TopLeft]; }
DPOINT &tr(PointRect &r) { return r.pt[TopRight]; }
DPOINT &bl(PointRect &r) { return r.pt[BottomLeft]; }
DPOINT &br(PointRect &r) { return r.pt[BottomRight]; }

QPainterPath outline(const PointRect &r)
{
    QPainterPath path(toQPointF(r.pt[TopLeft]));
    path.lineTo(toQPointF(r.pt[TopRight]));
    path.lineTo(toQPointF(r.pt[BottomRight]));
    path.lineTo(toQPointF(r.pt[BottomLeft]));
    path.closeSubpath();
    return path;
}

// The corners' bounding box, made as a painter path makes its control-point
// rectangle.
QRectF cornerBounds(const PointRect &r)
{
    qreal left = r.pt[0].x, right = left, top = r.pt[0].y, bottom = top;
    for (const DPOINT &p : r.pt) {
        left = std::min(left, qreal(p.x));
        right = std::max(right, qreal(p.x));
        top = std::min(top, qreal(p.y));
        bottom = std::max(bottom, qreal(p.y));
    }
    return QRectF(left, top, right - left, bottom - top);
}

// Boxes that neither overlap nor touch (the painter path's test, to the bit).
bool boundsApart(const QRectF &a, const QRectF &b)
{
    return std::max(a.x(), b.x()) > std::min(a.x() + a.width(), b.x() + b.width())
           || std::max(a.y(), b.y()) > std::min(a.y() + a.height(), b.y() + b.height());
}

// An outline that a painter path takes for a rectangle: its top edge level,
// its sides upright, its four corners apart. Two such whose boxes meet
// intersect.
bool isUprightRect(const PointRect &r)
{
    const DPOINT &a = r.pt[TopLeft], &b = r.pt[TopRight], &c = r.pt[BottomRight], &d = r.pt[BottomLeft];
    return b.y == a.y && c.x == b.x && d.x == a.x && d.y == c.y && a.x != b.x && a.y != d.y;
}

DPOINT plus(const DPOINT &p, float scale, float ux, float uy)
{
    return {p.x + double(scale * ux), p.y + double(scale * uy)};
}

// The two corners beside the fixed one, from the diagonal v along the
// rectangle's own axes u = (c, s), n = (-s, c).
void diagonalComponents(double vx, double vy, float theta, float &w, float &h)
{
    const float fx = float(vx);
    const float fy = float(vy);
    const float alpha = directionAngle(fx, fy);
    const float length = std::sqrt(fx * fx + fy * fy);
    const float phi = alpha - theta;
    w = length * std::cos(phi);
    h = length * std::sin(phi);
}

bool isAngle(float degrees, float a, float b)
{
    return degrees == a || degrees == b;
}

// Moves the corners a and b of one edge so that its line passes through p.
void slideEdge(PointRect &rect, int a, int b, const DPOINT &p)
{
    const DPOINT &A = rect.pt[a];
    const DPOINT &B = rect.pt[b];
    const DPOINT M{(A.x + B.x) / 2, (A.y + B.y) / 2};
    const long rx = std::lround(B.x - A.x);
    const long ry = std::lround(B.y - A.y);
    double ox = 0;
    double oy = 0;
    if (rx != 0 && ry == 0) {
        oy = p.y - M.y;
    } else if (rx == 0 && ry != 0) {
        ox = p.x - M.x;
    } else if (rx == 0 && ry == 0) {
        return; // shorter than half a pixel: no direction to slide along
    } else {
        const float k = float((B.y - A.y) / (B.x - A.x));
        const float b1 = float(p.y - double(k) * p.x);
        const float b2 = float(M.y + M.x / double(k));
        const float x = (b2 - b1) / (k + 1.0f / k);
        ox = double(x) - M.x;
        oy = double(k * x + b1) - M.y;
    }
    for (int corner : {a, b}) {
        rect.pt[corner].x += ox;
        rect.pt[corner].y += oy;
    }
}

} // namespace

QPointF toQPointF(const DPOINT &point)
{
    return QPointF(point.x, point.y);
}

DPOINT fromQPointF(const QPointF &point)
{
    return {point.x(), point.y()};
}

PointRect pointRectFromQRectF(const QRectF &rect)
{
    PointRect r{};
    r.pt[TopLeft] = fromQPointF(rect.topLeft());
    r.pt[TopRight] = fromQPointF(rect.topRight());
    r.pt[BottomLeft] = fromQPointF(rect.bottomLeft());
    r.pt[BottomRight] = fromQPointF(rect.bottomRight());
    return r;
}

QRectF pointRectToQRectF(const PointRect &rect)
{
    QRectF r;
    r.setTopLeft(toQPointF(rect.pt[TopLeft]));
    r.setTopRight(toQPointF(rect.pt[TopRight]));
    r.setBottomLeft(toQPointF(rect.pt[BottomLeft]));
    r.setBottomRight(toQPointF(rect.pt[BottomRight]));
    return r;
}

QRect pointRectToQRect(const PointRect &rect)
{
    QRect r;
    r.setLeft(int(rect.pt[TopLeft].x));
    r.setTop(int(rect.pt[TopLeft].y));
    r.setRight(int(rect.pt[TopRight].x));
    r.setBottom(int(rect.pt[BottomLeft].y));
    return r;
}

PointRect rectAt(double x, double y, double width, double height)
{
    return PointRect{{{x, y}, {x + width, y}, {x, y + height}, {x + width, y + height}}};
}

void translate(PointRect &rect, float dx, float dy)
{
    for (DPOINT &p : rect.pt) {
        p.x += dx;
        p.y += dy;
    }
}

void moveTopLeft(PointRect &rect, float x, float y)
{
    translate(rect, float(x - rect.pt[TopLeft].x), float(y - rect.pt[TopLeft].y));
}

void adjust(PointRect &rect, float dx1, float dy1, float dx2, float dy2)
{
    tl(rect).x += dx1;
    bl(rect).x += dx1;
    tl(rect).y += dy1;
    tr(rect).y += dy1;
    tr(rect).x += dx2;
    br(rect).x += dx2;
    bl(rect).y += dy2;
    br(rect).y += dy2;
}

void scale(PointRect &rect, float sx, float sy)
{
    for (DPOINT &p : rect.pt) {
        p.x *= sx;
        p.y *= sy;
    }
}

DPOINT center(const PointRect &rect)
{
    return {(rect.pt[TopLeft].x + rect.pt[BottomRight].x) / 2, (rect.pt[TopLeft].y + rect.pt[BottomRight].y) / 2};
}

void sideLengths(const PointRect &rect, float &top, float &left)
{
    const DPOINT &origin = rect.pt[TopLeft];
    top = vectorLength(float(std::fabs(rect.pt[TopRight].x - origin.x)), float(std::fabs(rect.pt[TopRight].y - origin.y)));
    left = vectorLength(float(std::fabs(rect.pt[BottomLeft].x - origin.x)),
                        float(std::fabs(rect.pt[BottomLeft].y - origin.y)));
}

bool containsPoint(const PointRect &rect, const DPOINT &point)
{
    return outline(rect).contains(toQPointF(point));
}

bool intersects(const PointRect &rect, const PointRect &other, bool shrink)
{
    PointRect own = rect;
    if (shrink) {
        tl(own) = {tl(own).x + 1, tl(own).y + 1};
        tr(own) = {tr(own).x - 1, tr(own).y + 1};
        br(own) = {br(own).x - 1, br(own).y - 1};
        bl(own) = {bl(own).x + 1, bl(own).y - 1};
    }
    // Most pairs lie apart: the painter path's own first test, made without
    // building the paths.
    if (boundsApart(cornerBounds(own), cornerBounds(other)))
        return false;
    if (isUprightRect(own) && isUprightRect(other))
        return true;
    return outline(own).intersects(outline(other));
}

bool overlapsInside(const PointRect &rect, const PointRect &other)
{
    const QRectF shrunk = pointRectToQRectF(boundingPointRect({rect})).adjusted(1, 1, -1, -1);
    return shrunk.isValid() && shrunk.intersects(pointRectToQRectF(boundingPointRect({other})));
}

float directionAngle(float dx, float dy)
{
    if (dx > 0 && dy == 0)
        return 0.0f;
    if (dx == 0 && dy > 0)
        return kHalfPiF;
    if (dx < 0 && dy == 0)
        return kPiF;
    if (dx == 0 && dy < 0)
        return kThreeHalfPiF;
    if (dx > 0 && dy > 0)
        return std::atan(dy / dx);
    if (dx < 0 && dy != 0)
        return float(double(std::atan(dy / dx)) + kPi);
    if (dx > 0 && dy < 0)
        return float(double(std::atan(dy / dx)) + kTwoPi);
    return 0.0f;
}

void rectAngle(const PointRect &rect, float &radiansOut)
{
    const float dx = float(rect.pt[TopRight].x - rect.pt[TopLeft].x);
    float a = directionAngle(dx, float(rect.pt[TopRight].y - rect.pt[TopLeft].y));
    const float hy = float(rect.pt[BottomLeft].y - rect.pt[TopLeft].y);
    if ((dx < 0 && hy > 0) || (dx > 0 && hy < 0)) {
        a = float(double(a) + kPi);
        if (double(a) >= kTwoPi)
            a = float(double(a) - kTwoPi);
    }
    radiansOut = a;
}

float rotationDegrees(const PointRect &rect)
{
    float angle = 0;
    rectAngle(rect, angle);
    const float degrees = float(double(angle) * 180.0 / kPi);
    return std::lround(degrees) >= 360 ? 0.0f : degrees;
}

PointRect makeRotatedPointRect(const DPOINT &origin, float degrees, float width, float height)
{
    const float theta = radians(degrees);
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    PointRect r{};
    tl(r) = origin;
    bl(r) = {origin.x - double(s * height), origin.y + double(c * height)};
    tr(r) = {origin.x + double(c * width), origin.y + double(s * width)};
    br(r) = {bl(r).x + double(c * width), bl(r).y + double(s * width)};
    return r;
}

void rotateAroundCenter(PointRect &rect, float fromDegrees, float toDegrees)
{
    const QPointF centre = toQPointF(center(rect));
    const float angle = toDegrees - fromDegrees;
    for (int corner : {TopLeft, TopRight, BottomRight, BottomLeft})
        rect.pt[corner] = fromQPointF(rotatePoint(toQPointF(rect.pt[corner]), centre, angle));
}

PointRect boundingPointRect(QList<PointRect> rects)
{
    if (rects.isEmpty())
        return rectAt(0, 0, 100, 100);
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = maxX;
    for (const PointRect &r : rects) {
        for (const DPOINT &p : r.pt) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    return rectAt(minX, minY, maxX - minX, maxY - minY);
}

bool offsetIntoBounds(const PointRect &rect, int width, int height, float &dx, float &dy)
{
    static constexpr int kLowOrder[] = {TopLeft, BottomLeft, TopRight, BottomRight};
    static constexpr int kHighOrder[] = {TopRight, BottomRight, TopLeft, BottomLeft};
    const auto shift = [&rect](double DPOINT::*axis, int limit) -> float {
        for (int corner : kLowOrder)
            if (rect.pt[corner].*axis < 0)
                return float(-(rect.pt[corner].*axis));
        for (int corner : kHighOrder)
            if (rect.pt[corner].*axis > limit)
                return float(limit - rect.pt[corner].*axis);
        return 0.0f;
    };
    dx = shift(&DPOINT::x, width);
    dy = shift(&DPOINT::y, height);
    return dx == 0 && dy == 0;
}

void dragTopLeft(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle)
{
    tl(rect) = point;
    if (!keepRectangle)
        return;
    if (isAngle(degrees, 0, 180)) {
        tr(rect) = {br(rect).x, point.y};
        bl(rect) = {point.x, br(rect).y};
    } else if (isAngle(degrees, 90, 270)) {
        tr(rect) = {point.x, br(rect).y};
        bl(rect) = {br(rect).x, point.y};
    } else {
        const float theta = radians(degrees);
        const float c = std::cos(theta), s = std::sin(theta);
        float w = 0, h = 0;
        diagonalComponents(br(rect).x - point.x, br(rect).y - point.y, theta, w, h);
        tr(rect) = plus(point, w, c, s);
        bl(rect) = plus(point, h, -s, c);
    }
}

void dragBottomRight(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle)
{
    br(rect) = point;
    if (!keepRectangle)
        return;
    const DPOINT origin = tl(rect);
    if (isAngle(degrees, 0, 180)) {
        tr(rect) = {point.x, origin.y};
        bl(rect) = {origin.x, point.y};
    } else if (isAngle(degrees, 90, 270)) {
        tr(rect) = {origin.x, point.y};
        bl(rect) = {point.x, origin.y};
    } else {
        const float theta = radians(degrees);
        const float c = std::cos(theta), s = std::sin(theta);
        float w = 0, h = 0;
        diagonalComponents(point.x - origin.x, point.y - origin.y, theta, w, h);
        tr(rect) = plus(origin, w, c, s);
        bl(rect) = plus(origin, h, -s, c);
    }
}

namespace {

// topRight and bottomLeft are set; the other two corners follow.
void completeFromAntiDiagonal(PointRect &rect, float degrees)
{
    const float theta = radians(degrees);
    const float c = std::cos(theta), s = std::sin(theta);
    float w = 0, h = 0;
    diagonalComponents(tr(rect).x - bl(rect).x, tr(rect).y - bl(rect).y, theta, w, h);
    h = -h;
    tl(rect) = plus(bl(rect), -h, -s, c);
    br(rect) = plus(tr(rect), h, -s, c);
}

} // namespace

void dragTopRight(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle)
{
    tr(rect) = point;
    if (keepRectangle)
        completeFromAntiDiagonal(rect, degrees);
}

void dragBottomLeft(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle)
{
    bl(rect) = point;
    if (keepRectangle)
        completeFromAntiDiagonal(rect, degrees);
}

void dragTopEdge(PointRect &rect, const DPOINT &point, float)
{
    slideEdge(rect, TopLeft, TopRight, point);
}

void dragBottomEdge(PointRect &rect, const DPOINT &point, float)
{
    slideEdge(rect, BottomLeft, BottomRight, point);
}

void dragLeftEdge(PointRect &rect, const DPOINT &point, float)
{
    slideEdge(rect, TopLeft, BottomLeft, point);
}

void dragRightEdge(PointRect &rect, const DPOINT &point, float)
{
    slideEdge(rect, TopRight, BottomRight, point);
}

namespace {
int roundDownToEven(double value)
{
    const int rounded = int(std::lround(value));
    return rounded - (rounded % 2);
}
} // namespace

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

} // namespace OvPointRectGeometry

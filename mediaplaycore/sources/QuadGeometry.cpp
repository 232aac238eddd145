#include "sources/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

double cross(const DPOINT& a, const DPOINT& b, const DPOINT& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

double distance(const DPOINT& a, const DPOINT& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

DPOINT midpoint(const DPOINT& a, const DPOINT& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The edges in winding order: top, right, bottom, left.
void quadEdges(const PointRect& q, DPOINT edges[4][2])
{
    const int order[5] = {TopLeft, TopRight, BottomRight, BottomLeft, TopLeft};
    for (int i = 0; i < 4; ++i) {
        edges[i][0] = q.pt[order[i]];
        edges[i][1] = q.pt[order[i + 1]];
    }
}
} // namespace

void rotatePoint(DPOINT* out, const DPOINT& point, const DPOINT& centre, double degrees)
{
    const double radians = degrees * 3.1415926 / 180;
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    out->x = dx * std::cos(radians) - dy * std::sin(radians) + centre.x;
    out->y = dx * std::sin(radians) + dy * std::cos(radians) + centre.y;
}

void fitSize(int32_t width, int32_t height, int32_t boundWidth, int32_t boundHeight, int32_t* outWidth,
             int32_t* outHeight)
{
    if ((width <= boundWidth && height <= boundHeight) || width <= 0 || height <= 0) {
        *outWidth = width;
        *outHeight = height;
        return;
    }
    // Single-precision ratios, halves to the even integer (the default rounding mode).
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    int32_t h = std::min(height, boundHeight);
    int32_t w = static_cast<int32_t>(std::nearbyint(static_cast<float>(h) * static_cast<float>(width)
                                                    / static_cast<float>(height)));
    if (w > boundWidth) {
        w = boundWidth;
        h = static_cast<int32_t>(std::nearbyint(static_cast<float>(boundWidth) / ratio));
    }
    *outWidth = w;
    *outHeight = h;
}

bool segmentsIntersect(const DPOINT& a0, const DPOINT& a1, const DPOINT& b0, const DPOINT& b1)
{
    if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) < std::min(a0.x, a1.x))
        return false;
    if (std::max(a0.y, a1.y) < std::min(b0.y, b1.y) || std::max(b0.y, b1.y) < std::min(a0.y, a1.y))
        return false;
    return cross(b0, b1, a0) * cross(b0, b1, a1) <= 0 && cross(a0, a1, b0) * cross(a0, a1, b1) <= 0;
}

bool pointInQuad(const DPOINT& point, const PointRect& quad)
{
    DPOINT edges[4][2];
    quadEdges(quad, edges);
    int positive = 0;
    int negative = 0;
    for (const auto& edge : edges) {
        const auto value = static_cast<int64_t>(cross(edge[0], edge[1], point));
        positive += value > 0;
        negative += value < 0;
    }
    return positive == 4 || negative == 4;
}

bool quadsOverlap(const PointRect& a, const PointRect& b)
{
    if (pointInQuad(midpoint(a.pt[TopLeft], a.pt[BottomRight]), b)
        || pointInQuad(midpoint(b.pt[TopLeft], b.pt[BottomRight]), a))
        return true;
    DPOINT edgesA[4][2];
    DPOINT edgesB[4][2];
    quadEdges(a, edgesA);
    quadEdges(b, edgesB);
    for (const auto& ea : edgesA)
        for (const auto& eb : edgesB)
            if (segmentsIntersect(ea[0], ea[1], eb[0], eb[1]))
                return true;
    return false;
}

bool quadIsRectangular(const PointRect& quad)
{
    DPOINT centre{0, 0};
    for (const DPOINT& p : quad.pt) {
        centre.x += p.x / 4;
        centre.y += p.y / 4;
    }
    const double reference = distance(quad.pt[TopLeft], centre);
    for (int corner : {TopRight, BottomLeft, BottomRight})
        if (std::fabs(distance(quad.pt[corner], centre) - reference) >= 1)
            return false;
    return true;
}

bool quadIsSkewed(const PointRect& quad)
{
    constexpr float kTolerance = 0.01f;
    return std::fabs(quad.pt[TopLeft].x - quad.pt[BottomLeft].x) > kTolerance
        || std::fabs(quad.pt[TopLeft].y - quad.pt[TopRight].y) > kTolerance
        || quad.pt[TopLeft].y - quad.pt[BottomLeft].y > kTolerance;
}

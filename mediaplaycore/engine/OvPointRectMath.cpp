#include "engine/OvPointRectMath.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kAxisTolerance = 0.01;
}

RenderCamera OvPointRectMath::CameraForPointRect(const PointRect& r)
{
    const DPOINT& p0 = r.pt[0];
    const DPOINT& p1 = r.pt[1];
    const DPOINT& p2 = r.pt[2];
    const DPOINT& p3 = r.pt[3];
    const double w = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const double h = std::hypot(p2.x - p0.x, p2.y - p0.y);
    const double cx = std::floor((p0.x + p3.x) / 2);
    const double cy = std::floor((p0.y + p3.y) / 2);
    const double dx = p3.x - p2.x;
    const double dy = p3.y - p2.y;
    double a = 0;
    if (dx == 0 && dy > 0)
        a = kPi / 2;
    else if (dy == 0 && dx < 0)
        a = 3.1415925;
    else if (dx == 0 && dy < 0)
        a = 3 * kPi / 2;
    else if (dy == 0 && dx > 0)
        a = 0;
    else {
        a = std::atan(dy / dx);
        if (dx < 0)
            a += kPi;
        else if (dy < 0)
            a += 2 * kPi;
    }
    RenderCamera c{};
    c.eye[0] = static_cast<float>(cx);
    c.eye[1] = static_cast<float>(cy);
    c.eye[2] = static_cast<float>(std::floor(h / 2));
    c.lookAt[0] = static_cast<float>(cx);
    c.lookAt[1] = static_cast<float>(cy);
    c.lookAt[2] = 0;
    c.up[0] = static_cast<float>(std::sin(a));
    c.up[1] = static_cast<float>(-std::cos(a));
    c.up[2] = 0;
    c.aspect = h != 0 ? static_cast<float>(w / h) : 1.0f;
    c.fieldOfView = static_cast<float>(kPi / 2);
    c.nearPlane = 1.0f;
    c.farPlane = static_cast<float>(std::max(w, h));
    return c;
}

PointRect OvPointRectMath::CornerRectOfPointRect(const PointRect& r, float angle, double along, double across,
                                                 int corner, double halfWidth, double halfHeight)
{
    const DPOINT& p0 = r.pt[0];
    const DPOINT& p1 = r.pt[1];
    const DPOINT& p3 = r.pt[3];
    const double topX = std::trunc(p1.x - p0.x), topY = std::trunc(p1.y - p0.y);
    const double sideX = std::trunc(p3.x - p1.x), sideY = std::trunc(p3.y - p1.y);
    const double topLength = std::trunc(std::hypot(topX, topY));
    const double sideLength = std::trunc(std::hypot(sideX, sideY));
    const double ux = topLength > 0 ? topX / topLength : 1, uy = topLength > 0 ? topY / topLength : 0;
    const double vx = sideLength > 0 ? sideX / sideLength : 0, vy = sideLength > 0 ? sideY / sideLength : 1;
    DPOINT anchor;
    double signAlong = 1, signAcross = 1;
    switch (corner) {
    case 2: anchor = r.pt[2]; signAcross = -1; break;
    case 3: anchor = r.pt[1]; signAlong = -1; break;
    case 4: anchor = r.pt[3]; signAlong = -1; signAcross = -1; break;
    default: anchor = r.pt[0]; break;
    }
    anchor.x += signAlong * along * ux + signAcross * across * vx;
    anchor.y += signAlong * along * uy + signAcross * across * vy;
    const double rad = angle * kPi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double offsets[4][2] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {-halfWidth, halfHeight},
                                  {halfWidth, halfHeight}};
    PointRect out{};
    for (int i = 0; i < 4; ++i) {
        const double x = offsets[i][0], y = offsets[i][1];
        out.pt[i].x = anchor.x + x * cs - y * sn;
        out.pt[i].y = anchor.y + x * sn + y * cs;
    }
    return out;
}

bool OvPointRectMath::IsAxisAligned(const PointRect& r)
{
    return std::fabs(r.pt[0].x - r.pt[2].x) <= kAxisTolerance && std::fabs(r.pt[1].x - r.pt[3].x) <= kAxisTolerance
        && std::fabs(r.pt[0].y - r.pt[1].y) <= kAxisTolerance && std::fabs(r.pt[2].y - r.pt[3].y) <= kAxisTolerance
        && r.pt[1].x > r.pt[0].x && r.pt[2].y > r.pt[0].y;
}

PointRect OvPointRectMath::Rectangle(double left, double top, double right, double bottom)
{
    PointRect r{};
    r.pt[0] = {left, top};
    r.pt[1] = {right, top};
    r.pt[2] = {left, bottom};
    r.pt[3] = {right, bottom};
    return r;
}

PointRect OvPointRectMath::BoundingBox(const PointRect& r, double margin)
{
    double left = r.pt[0].x, right = left, top = r.pt[0].y, bottom = top;
    for (const DPOINT& p : r.pt) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return Rectangle(left - margin, top - margin, right + margin, bottom + margin);
}

double OvPointRectMath::TopEdgeLength(const PointRect& r)
{
    return std::hypot(r.pt[1].x - r.pt[0].x, r.pt[1].y - r.pt[0].y);
}

double OvPointRectMath::LeftEdgeLength(const PointRect& r)
{
    return std::hypot(r.pt[2].x - r.pt[0].x, r.pt[2].y - r.pt[0].y);
}

RenderViewport OvPointRectMath::RoundedViewport(const PointRect& r)
{
    RenderViewport v{};
    v.x = std::max(0, static_cast<int32_t>(std::lround(r.pt[0].x)));
    v.y = std::max(0, static_cast<int32_t>(std::lround(r.pt[0].y)));
    v.width = static_cast<int32_t>(std::lround(TopEdgeLength(r)));
    v.height = static_cast<int32_t>(std::lround(LeftEdgeLength(r)));
    return v;
}

bool OvPointRectMath::Overlap(const PointRect& a, const PointRect& b)
{
    const PointRect ba = BoundingBox(a, 0), bb = BoundingBox(b, 0);
    return ba.pt[0].x < bb.pt[3].x && bb.pt[0].x < ba.pt[3].x && ba.pt[0].y < bb.pt[3].y && bb.pt[0].y < ba.pt[3].y;
}

#include "warpblend/CImageProjectionWarp.h"

#include <cmath>

namespace {

// The perspective map of the unit square onto a quadrilateral, x = (a u + b v
// + c) / (g u + h v + 1), after Heckbert's square-to-quad construction.
struct SquareToQuad
{
    double a, b, c, d, e, f, g, h;
    bool valid;
};

SquareToQuad squareToQuad(const WarpPoint &tl, const WarpPoint &tr, const WarpPoint &br, const WarpPoint &bl)
{
    const double dx1 = tr.x - br.x, dx2 = bl.x - br.x, dx3 = tl.x - tr.x + br.x - bl.x;
    const double dy1 = tr.y - br.y, dy2 = bl.y - br.y, dy3 = tl.y - tr.y + br.y - bl.y;
    SquareToQuad m{};
    if (std::fabs(dx3) < 1e-12 && std::fabs(dy3) < 1e-12) {
        m = {tr.x - tl.x, br.x - tr.x, tl.x, tr.y - tl.y, br.y - tr.y, tl.y, 0, 0, true};
        return m;
    }
    const double det = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(det) < 1e-12)
        return m;
    m.g = (dx3 * dy2 - dx2 * dy3) / det;
    m.h = (dx1 * dy3 - dx3 * dy1) / det;
    m.a = tr.x - tl.x + m.g * tr.x;
    m.b = bl.x - tl.x + m.h * bl.x;
    m.c = tl.x;
    m.d = tr.y - tl.y + m.g * tr.y;
    m.e = bl.y - tl.y + m.h * bl.y;
    m.f = tl.y;
    // The denominator must stay positive over the whole square, else the
    // picture folds through infinity.
    m.valid = 1 + m.g > 0 && 1 + m.h > 0 && 1 + m.g + m.h > 0;
    return m;
}

} // namespace

CImageProjectionWarp::CImageProjectionWarp(int length, const uint8_t *bytes) : CImageWarp(1, 2, 2)
{
    loadBlock(length, bytes);
    rebuildMap();
}

WarpPoint CImageProjectionWarp::warpedPoint(float u, float v) const
{
    const QVector<WarpPoint> &p = Points();
    const SquareToQuad m = squareToQuad(p[0], p[1], p[3], p[2]);
    if (!m.valid)
        return bilinear(p[0], p[1], p[2], p[3], u, v);
    const double w = m.g * u + m.h * v + 1;
    return {float((m.a * u + m.b * v + m.c) / w), float((m.d * u + m.e * v + m.f) / w)};
}

#include "interfaces/RenderQuadFit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
DPOINT plus(const DPOINT& a, const DPOINT& b) { return {a.x + b.x, a.y + b.y}; }
DPOINT minus(const DPOINT& a, const DPOINT& b) { return {a.x - b.x, a.y - b.y}; }
DPOINT scaled(const DPOINT& a, double f) { return {a.x * f, a.y * f}; }
const DPOINT kOne = {1.0, 1.0};
PointRect quad(const DPOINT& a, const DPOINT& b, const DPOINT& c, const DPOINT& d)
{
    PointRect r;
    r.pt[0] = a;
    r.pt[1] = b;
    r.pt[2] = c;
    r.pt[3] = d;
    return r;
}

// Gauss-Jordan elimination with partial pivoting; false for a singular matrix.
bool invert(double a[4][8])
{
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12)
            return false;
        if (pivot != c)
            std::swap(a[c], a[pivot]);
        const double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (int j = 0; j < 8; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    return true;
}
} // namespace

double RenderQuadFit::edgeLength(const DPOINT& a, const DPOINT& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool RenderQuadFit::isWholeTexture(const PointRect* source)
{
    return !source || source->pt[3].x == 0 || source->pt[3].y == 0;
}

std::vector<PointRect> RenderQuadFit::fitWithBars(PointRect* dest, float ratio, double textureAspect)
{
    std::vector<PointRect> bars;
    DPOINT* c = dest->pt;
    const double T = edgeLength(c[0], c[1]);
    const double S = edgeLength(c[0], c[2]);
    const double A = ratio != 0.0f ? double(ratio) : textureAspect;
    if (!(A > 0) || T <= 0 || S <= 0)
        return bars;
    if (T < A * S) {
        const double f = (S - T / A) * 0.5 / S;
        const DPOINT o = scaled(minus(c[2], c[0]), f);
        bars.push_back(quad(c[0], c[1], plus(plus(c[0], o), kOne), plus(plus(c[1], o), kOne)));
        bars.push_back(quad(minus(minus(c[2], o), kOne), minus(minus(c[3], o), kOne), c[2], c[3]));
        c[0] = plus(c[0], o);
        c[1] = plus(c[1], o);
        c[2] = minus(c[2], o);
        c[3] = minus(c[3], o);
    } else if (T > A * S) {
        const double f = (T - A * S) * 0.5 / T;
        const DPOINT o = scaled(minus(c[1], c[0]), f);
        bars.push_back(quad(c[0], plus(plus(c[0], o), kOne), c[2], plus(plus(c[2], o), kOne)));
        bars.push_back(quad(minus(minus(c[1], o), kOne), c[1], minus(minus(c[3], o), kOne), c[3]));
        c[0] = plus(c[0], o);
        c[2] = plus(c[2], o);
        c[1] = minus(c[1], o);
        c[3] = minus(c[3], o);
    }
    return bars;
}

void RenderQuadFit::fitOneToOne(PointRect* source, PointRect* dest, int32_t textureWidth, int32_t textureHeight)
{
    DPOINT* d = dest->pt;
    DPOINT* s = source->pt;
    const double g = edgeLength(d[0], d[1]);
    const double r = edgeLength(d[0], d[2]);
    if (g <= 0 || r <= 0)
        return;
    const double sTop = edgeLength(s[0], s[1]);
    const double sLeft = edgeLength(s[0], s[2]);
    double a, dd;
    if (sTop != 0 && sLeft != 0) {
        a = sTop / g;
        dd = sLeft / r;
    } else {
        *source = quad({0, 0}, {double(textureWidth), 0}, {0, double(textureHeight)},
                       {double(textureWidth), double(textureHeight)});
        a = textureWidth / g;
        dd = textureHeight / r;
    }
    if (a > 1) {
        const double centre = (s[0].x + s[3].x) / 2;
        for (int i = 0; i < 4; ++i)
            s[i].x = (s[i].x - centre) / a + centre;
    }
    if (dd > 1) {
        const double centre = (s[0].y + s[3].y) / 2;
        for (int i = 0; i < 4; ++i)
            s[i].y = (s[i].y - centre) / dd + centre;
    }
    if (a < 1) {
        const DPOINT k = scaled(minus(d[1], d[0]), (1 - a) / 2);
        d[0] = plus(d[0], k);
        d[2] = plus(d[2], k);
        d[1] = minus(d[1], k);
        d[3] = minus(d[3], k);
    }
    if (dd < 1) {
        const DPOINT m = scaled(minus(d[2], d[0]), (1 - dd) / 2);
        d[0] = plus(d[0], m);
        d[1] = plus(d[1], m);
        d[2] = minus(d[2], m);
        d[3] = minus(d[3], m);
    }
}

bool RenderQuadFit::fourCornerMatrix(const PointRect& dest, float out[16])
{
    double a[4][8];
    const int order[4] = {0, 1, 3, 2};
    for (int row = 0; row < 4; ++row) {
        const DPOINT& p = dest.pt[order[row]];
        // The matrix is built in floats, as the corners reach the programs.
        const double x = float(p.x), y = float(p.y);
        const double m[4] = {1.0, x, y, double(float(p.x * p.y))};
        for (int j = 0; j < 8; ++j)
            a[row][j] = j < 4 ? m[j] : (j - 4 == row ? 1.0 : 0.0);
    }
    if (!invert(a))
        return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i * 4 + j] = float(a[i][j + 4]);
    return true;
}

std::vector<DPOINT> RenderQuadFit::outlinePath(const PointRect& quad)
{
    DPOINT path[5];
    outlinePath(quad, path);
    return {path, path + 5};
}

void RenderQuadFit::outlinePath(const PointRect& quad, DPOINT* path)
{
    DPOINT c[4] = {quad.pt[0], quad.pt[1], quad.pt[2], quad.pt[3]};
    if (c[0].y == c[1].y && c[1].x == c[3].x && c[3].y == c[2].y && c[0].x == c[2].x && c[1].x != c[0].x
        && c[2].y != c[0].y) {
        c[1].x -= 1;
        c[3].x -= 1;
        c[2].y -= 1;
        c[3].y -= 1;
    } else if (c[0].y == c[2].y && c[0].x == c[1].x && c[1].y == c[3].y && c[3].x == c[2].x && c[2].x != c[0].x
               && c[1].y != c[0].y) {
        c[2].x -= 1;
        c[3].x -= 1;
        c[0].y -= 1;
        c[2].y -= 1;
    }
    const DPOINT order[5] = {c[0], c[1], c[3], c[2], c[0]};
    std::copy(order, order + 5, path);
}

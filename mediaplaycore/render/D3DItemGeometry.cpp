#include "render/D3DItemGeometry.h"

#include "d3d9/D3DXMath.h"

#include <cmath>
#include <cstring>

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
}

double D3DItemGeometry::edgeLength(const DPOINT& a, const DPOINT& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

D3DItemGeometry::Fit D3DItemGeometry::fitWithBars(PointRect* dest, float ratio, double textureAspect)
{
    Fit fit;
    DPOINT* c = dest->pt;
    const double T = edgeLength(c[0], c[1]);
    const double S = edgeLength(c[0], c[2]);
    const double A = ratio != 0.0f ? double(ratio) : textureAspect;
    if (!(A > 0) || T <= 0 || S <= 0)
        return fit;
    if (T < A * S) {
        const double f = (S - T / A) * 0.5 / S;
        const DPOINT o = scaled(minus(c[2], c[0]), f);
        fit.bars.push_back(quad(c[0], c[1], plus(plus(c[0], o), kOne), plus(plus(c[1], o), kOne)));
        fit.bars.push_back(quad(minus(minus(c[2], o), kOne), minus(minus(c[3], o), kOne), c[2], c[3]));
        c[0] = plus(c[0], o);
        c[1] = plus(c[1], o);
        c[2] = minus(c[2], o);
        c[3] = minus(c[3], o);
    } else if (T > A * S) {
        const double f = (T - A * S) * 0.5 / T;
        const DPOINT o = scaled(minus(c[1], c[0]), f);
        fit.bars.push_back(quad(c[0], plus(plus(c[0], o), kOne), c[2], plus(plus(c[2], o), kOne)));
        fit.bars.push_back(quad(minus(minus(c[1], o), kOne), c[1], minus(minus(c[3], o), kOne), c[3]));
        c[0] = plus(c[0], o);
        c[2] = plus(c[2], o);
        c[1] = minus(c[1], o);
        c[3] = minus(c[3], o);
    }
    return fit;
}

void D3DItemGeometry::fitOneToOne(PointRect* source, PointRect* dest, int32_t textureWidth, int32_t textureHeight)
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

std::string D3DItemGeometry::chooseTechnique(const DrawProperties& p, bool twoD)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    float brightness = v.brightness, contrast = v.contrast, saturation = v.saturation;
    if (p.hdrToSdr) {
        brightness = 0.08f;
        contrast = 0.5f;
        saturation = 0.6f;
    }
    const bool noClip = v.clipLeft == 0 && v.clipRight == 0 && v.clipTop == 0 && v.clipBottom == 0;
    const bool noExtras = !p.matteEnabled && !p.maskEnabled && !p.mapEnabled && v.cornerRounding == 0
        && !p.mirrorHorizontal && !p.mirrorVertical && !p.fourCorner && !p.darkCompensate;
    const char* suffix = twoD ? "_2D_Tech" : "_3D_Tech";
    if (noClip && noExtras && p.alphaChannel && !p.ycStretch && brightness == 0 && contrast == 0
        && saturation == 0 && v.alpha == 1.0f && v.feather == 0)
        return std::string("TextureColor") + suffix;
    if (noClip && noExtras && p.alphaChannel && v.feather == 0)
        return std::string("EffectLow") + suffix;
    if (noClip && noExtras)
        return std::string("EffectMiddle") + suffix;
    return std::string("EffectHigh") + suffix;
}

bool D3DItemGeometry::fourCornerMatrix(const PointRect& dest, float out[16])
{
    D3DXMATRIX m;
    const int order[4] = {0, 1, 3, 2};
    for (int row = 0; row < 4; ++row) {
        const DPOINT& p = dest.pt[order[row]];
        m.m[row][0] = 1.0f;
        m.m[row][1] = float(p.x);
        m.m[row][2] = float(p.y);
        m.m[row][3] = float(p.x * p.y);
    }
    D3DXMATRIX inverse;
    if (!D3DXMatrixInverse(&inverse, nullptr, &m))
        return false;
    std::memcpy(out, inverse.m, sizeof inverse.m);
    return true;
}

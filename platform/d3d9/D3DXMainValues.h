#pragma once
// The parameters of the built-in effect "main" as its pixel stages read
// them, taken from the effect once per pass, with the colour steps the
// stages share.
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9Sampler.h"
#include "d3d9/D3DXMath.h"
#include "d3d9/D3DXPixelFunction.h"

#include <cmath>
#include <vector>

class ID3DXEffect;

struct D3DXMainValues {
    D3D9Sampler tex, texY, texU, texV, cover, map;
    float texWidth = 0, texHeight = 0, lengthL = 0, lengthW = 0;
    float leftClip = 0, rightClip = 0, upClip = 0, downClip = 0;
    bool fileAlpha = false, ycStretch = false, horMirror = false, verMirror = false, clipStretch = false;
    float contrast = 0.5f, saturation = 0.5f, bright = 0.5f, alpha = 1, feather = 0, corner = 0;
    bool matte = false;
    D3D9Color matteColor;
    float matteRange = 0;
    bool dark = false;
    D3D9Color darkColor;
    bool foreEnabled = false;
    D3D9Color foreColor;
    bool coverEnabled = false, coverReverse = false, mapEnabled = false, fourSample = false;
    D3DXMATRIX four{};
    D3DXVECTOR4 fourU{}, fourV{};
    int colorSpace = 1;

    explicit D3DXMainValues(const ID3DXEffect& e);
    // The surfaces the samplers read.
    void sources(std::vector<IDirect3DSurface9*>* out) const;
    // The colour adjustment (with the video-range expansion when enabled)
    // and alpha x the picture's alpha (or alpha alone) as one transform of
    // B, G, R, A, coefficients over 0..1 values.
    void adjustmentTransform(bool alphaFromPicture, float coefficients[4][4], float offsets[4]) const;
    // sin(min(d / (feather / 2), 1) x pi / 2) of the distance d of t from
    // the nearer edge of 0..1, from a table (no sine per pixel).
    float featherEdge(float t) const;

    static D3D9Color vec(const D3DXVECTOR4& v) { return {v.x, v.y, v.z, v.w}; }

    // Video range (16..235) stretched to full range: c = (c - kRangeLift) x kRangeStretch.
    static constexpr float kRangeStretch = 255.0f / 219.0f;
    static constexpr float kRangeLift = 16.0f / 255.0f;
    // The stretch of the colour channels alone (alpha kept) in the fixed
    // point the 8-bit stages use: a picture stretched by it and then drawn
    // without adjustment has the pixels of the picture drawn with the stretch.
    static const D3D9ChannelScale& rangeStretchScale();

    D3D9Color expandRange(D3D9Color c) const
    {
        constexpr float k = kRangeStretch, o = kRangeLift;
        return {(c.r - o) * k, (c.g - o) * k, (c.b - o) * k, (c.a - o) * k};
    }
    // Alpha becomes 1; the caller sets the final alpha.
    D3D9Color adjust(const D3D9Color& c) const
    {
        const float gray = 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
        float f[3] = {c.r * 2 * bright, c.g * 2 * bright, c.b * 2 * bright};
        for (float& x : f) {
            x = gray + (x - gray) * 2 * saturation;
            x = 0.5f + (x - 0.5f) * 2 * contrast;
        }
        return {f[0], f[1], f[2], 1.0f};
    }
    bool cornerCut(float u, float v) const
    {
        if (corner <= 0)
            return false;
        const float dx = std::fabs(lengthL * u - lengthL / 2);
        const float dy = std::fabs(lengthW * v - lengthW / 2);
        const float t = std::min(lengthL / 2, lengthW / 2) * corner / 2;
        const float ex = lengthL / 2 - t, ey = lengthW / 2 - t;
        if (!(dx >= ex && dy >= ey) || ex <= 0 || ey <= 0)
            return false;
        const float rx = std::fmod(dx, ex), ry = std::fmod(dy, ey);
        return std::sqrt(rx * rx + ry * ry) >= t;
    }
    D3D9Color darkCompensate(D3D9Color c) const
    {
        c.r = c.r * (1 - darkColor.r) + darkColor.r;
        c.g = c.g * (1 - darkColor.g) + darkColor.g;
        c.b = c.b * (1 - darkColor.b) + darkColor.b;
        return c;
    }
    void applyMask(D3D9Color& c, float u, float v) const
    {
        const D3D9Color m = cover.sample(u, v);
        c.r *= m.r;
        c.g *= m.g;
        c.b *= m.b;
        c.a *= coverReverse ? 1 - m.a : m.a;
    }
};


#include "d3d9/D3DXMainValues.h"

#include "d3d9/ID3DXEffect.h"

#include <array>

using namespace D3DXColor;

D3DXMainValues::D3DXMainValues(const ID3DXEffect& e)
{
    tex = e.sampler("g_Tex");
    texY = e.sampler("g_TexY");
    texU = e.sampler("g_TexU");
    texV = e.sampler("g_TexV");
    cover = e.sampler("g_CoverTex");
    map = e.sampler("g_MapTex");
    texWidth = e.floatValue("g_TexWidth");
    texHeight = e.floatValue("g_TexHeight");
    lengthL = e.floatValue("g_Long");
    lengthW = e.floatValue("g_Wide");
    leftClip = e.floatValue("g_LeftClip");
    rightClip = e.floatValue("g_RightClip");
    upClip = e.floatValue("g_UpClip");
    downClip = e.floatValue("g_DownClip");
    fileAlpha = e.boolValue("g_bEnableFileAlpha");
    ycStretch = e.boolValue("g_bEnable16_235To0_255");
    horMirror = e.boolValue("g_bHorMirror");
    verMirror = e.boolValue("g_bVerMirror");
    clipStretch = e.boolValue("g_bClipStretch");
    contrast = e.floatValue("g_Contrast");
    saturation = e.floatValue("g_Saturation");
    bright = e.floatValue("g_Bright");
    alpha = e.floatValue("g_Alpha");
    feather = e.floatValue("g_Feather");
    corner = e.floatValue("g_CircleCorner");
    matte = e.boolValue("g_bEnableMatte");
    matteColor = vec(e.vectorValue("g_MatteColor"));
    matteRange = e.floatValue("g_MatteRange");
    dark = e.boolValue("g_bDarkCompensate");
    darkColor = vec(e.vectorValue("g_DarkCompColor"));
    foreEnabled = e.boolValue("g_bEnableForeColor");
    foreColor = vec(e.vectorValue("g_ForeColor"));
    coverEnabled = e.boolValue("g_bEnableCover");
    coverReverse = e.boolValue("g_bCoverReverse");
    mapEnabled = e.boolValue("g_bEnableMap");
    fourSample = e.boolValue("g_bFourSample");
    four = e.matrixValue("g_matFourSample");
    fourU = e.vectorValue("g_vecFourSampleU");
    fourV = e.vectorValue("g_vecFourSampleV");
    colorSpace = e.intValue("g_iColorSpace");
}

void D3DXMainValues::sources(std::vector<IDirect3DSurface9*>* out) const
{
    for (const D3D9Sampler* s : {&tex, &texY, &texU, &texV, &cover, &map})
        if (s->surface())
            out->push_back(s->surface());
}

void D3DXMainValues::adjustmentTransform(bool alphaFromPicture, float m[4][4], float offsets[4]) const
{
    // out = 2k (2b 2s c + (1 - 2s) grey) + 0.5 (1 - 2k) per colour channel,
    // c = (c - 16/255) x 255/219 first when the range is expanded.
    const float b2 = 2 * bright, s2 = 2 * saturation, k2 = 2 * contrast;
    const float grey[3] = {0.0721f, 0.7154f, 0.2125f};  // B, G, R
    const float stretch = ycStretch ? kRangeStretch : 1.0f;
    const float lift = ycStretch ? kRangeLift : 0.0f;
    for (int c = 0; c < 3; ++c) {
        offsets[c] = 0.5f * (1 - k2);
        for (int k = 0; k < 3; ++k) {
            m[c][k] = k2 * ((c == k ? b2 * s2 : 0.0f) + (1 - s2) * grey[k]) * stretch;
            offsets[c] -= m[c][k] * lift;
        }
        m[c][3] = 0;
    }
    m[3][0] = m[3][1] = m[3][2] = 0;
    m[3][3] = alphaFromPicture ? alpha : 0.0f;
    offsets[3] = alphaFromPicture ? 0.0f : alpha;
}

const D3D9ChannelScale& D3DXMainValues::rangeStretchScale()
{
    // As adjustmentTransform gives it without adjustment: factor kRangeStretch,
    // offset -kRangeStretch x kRangeLift, alpha kept.
    static const D3D9ChannelScale scale = [] {
        const float offset = 0.0f - kRangeStretch * kRangeLift;
        const float factors[4] = {kRangeStretch, kRangeStretch, kRangeStretch, 1.0f};
        const float offsets[4] = {offset, offset, offset, 0.0f};
        D3D9ChannelScale s;
        D3D9ChannelScale::fromFloat(factors, offsets, &s);
        return s;
    }();
    return scale;
}

float D3DXMainValues::featherEdge(float t) const
{
    static const std::array<float, 1026> table = [] {
        std::array<float, 1026> s{};
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = std::sin(std::min(float(i) / 1024.0f, 1.0f) * kPi / 2);
        return s;
    }();
    const float d = (0.5f - std::fabs(t - 0.5f)) / (feather / 2);
    if (!(d > 0.0f))
        return 0.0f;
    if (d >= 1.0f)
        return 1.0f;
    const float x = d * 1024.0f;
    const int i = int(x);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * (x - float(i));
}

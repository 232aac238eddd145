#include "d3d9/D3DXMainEffect.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3DXPixelFunction.h"
#include "d3d9/ID3DXEffect.h"

#include <cstring>
#include <vector>

using namespace D3DXColor;

namespace {

// Every parameter of "main", read once per pass.
struct MainValues {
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

    explicit MainValues(const ID3DXEffect& e)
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
    static D3D9Color vec(const D3DXVECTOR4& v) { return {v.x, v.y, v.z, v.w}; }

    D3D9Color expandRange(D3D9Color c) const
    {
        constexpr float k = 255.0f / 219.0f, o = 16.0f / 255.0f;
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
    float featherFactor(float u, float v) const
    {
        if (feather <= 0)
            return 1.0f;
        const float dx = 0.5f - std::fabs(u - 0.5f);
        const float dy = 0.5f - std::fabs(v - 0.5f);
        const float h = feather / 2;
        return std::sin(std::min(dx / h, 1.0f) * kPi / 2) * std::sin(std::min(dy / h, 1.0f) * kPi / 2);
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

enum class EffectLevel { Low, Middle, High };

// The item stages, shaded a run at a time: coordinates, one bulk sample of
// the run, then the colour steps over the run.
class ItemEffectProgram : public D3D9PixelProgram {
public:
    ItemEffectProgram(std::shared_ptr<const MainValues> values, EffectLevel level)
        : m_values(std::move(values)), m_level(level) {}

    void shade(const D3D9Span& s, D3D9Color* out) const override
    {
        const MainValues& m = *m_values;
        const int n = s.count;
        thread_local std::vector<float> edgeU, edgeV, sampleU, sampleV;
        thread_local std::vector<D3D9Color> sampled;
        const float* eu = s.u;
        const float* ev = s.v;
        const float* su = s.u;
        const float* sv = s.v;
        if (m_level == EffectLevel::High) {
            edgeU.resize(n), edgeV.resize(n), sampleU.resize(n), sampleV.resize(n);
            for (int i = 0; i < n; ++i) {
                float u = s.u[i], v = s.v[i];
                if (m.fourSample) {
                    const float row[4] = {1, s.u2[i], s.v2[i], s.u2[i] * s.v2[i]};
                    float w[4];
                    for (int c = 0; c < 4; ++c)
                        w[c] = row[0] * m.four.m[0][c] + row[1] * m.four.m[1][c] + row[2] * m.four.m[2][c]
                            + row[3] * m.four.m[3][c];
                    u = w[0] * m.fourU.x + w[1] * m.fourU.y + w[2] * m.fourU.z + w[3] * m.fourU.w;
                    v = w[0] * m.fourV.x + w[1] * m.fourV.y + w[2] * m.fourV.z + w[3] * m.fourV.w;
                }
                if (m.horMirror)
                    u = 1 - u;
                if (m.verMirror)
                    v = 1 - v;
                edgeU[i] = u;
                edgeV[i] = v;
                if (m.clipStretch) {
                    u = m.leftClip + (1 - m.rightClip - m.leftClip) * u;
                    v = m.upClip + (1 - m.downClip - m.upClip) * v;
                }
                if (m.mapEnabled) {
                    const D3D9Color mapped = m.map.sample(u, v);
                    u = mapped.r;
                    v = mapped.g;
                }
                sampleU[i] = u;
                sampleV[i] = v;
            }
            eu = edgeU.data(), ev = edgeV.data(), su = sampleU.data(), sv = sampleV.data();
        }
        m.tex.sampleSpan(su, sv, n, out);
        const bool keepSample = m_level == EffectLevel::High && m.matte;
        if (keepSample)
            sampled.assign(out, out + n);
        const bool dark = m_level == EffectLevel::High && m.dark;
        const float b2 = 2 * m.bright, s2 = 2 * m.saturation, k2 = 2 * m.contrast;
        constexpr float kRange = 255.0f / 219.0f, kOffset = 16.0f / 255.0f;
        for (int i = 0; i < n; ++i) {
            D3D9Color c = out[i];
            if (dark)
                c = m.darkCompensate(c);
            const float a = c.a;
            if (m.ycStretch) {
                c.r = (c.r - kOffset) * kRange;
                c.g = (c.g - kOffset) * kRange;
                c.b = (c.b - kOffset) * kRange;
            }
            const float gray = 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
            float r = gray + (c.r * b2 - gray) * s2;
            float g = gray + (c.g * b2 - gray) * s2;
            float b = gray + (c.b * b2 - gray) * s2;
            r = 0.5f + (r - 0.5f) * k2;
            g = 0.5f + (g - 0.5f) * k2;
            b = 0.5f + (b - 0.5f) * k2;
            const float alpha = (m_level == EffectLevel::Low || m.fileAlpha) ? m.alpha * a : m.alpha;
            out[i] = {r, g, b, alpha};
        }
        if (m_level == EffectLevel::Low)
            return;
        if (m.feather > 0) {
            const float h = m.feather / 2;
            for (int i = 0; i < n; ++i) {
                const float dx = (0.5f - std::fabs(eu[i] - 0.5f)) / h;
                const float dy = (0.5f - std::fabs(ev[i] - 0.5f)) / h;
                if (dx < 1 || dy < 1)
                    out[i].a *= std::sin(std::min(dx, 1.0f) * kPi / 2) * std::sin(std::min(dy, 1.0f) * kPi / 2);
            }
        }
        if (m_level == EffectLevel::Middle)
            return;
        for (int i = 0; i < n; ++i) {
            D3D9Color& c = out[i];
            if (m.cornerCut(eu[i], ev[i]))
                c.a = 0;
            if (!m.clipStretch
                && (eu[i] < m.leftClip || eu[i] > 1 - m.rightClip || ev[i] < m.upClip || ev[i] > 1 - m.downClip))
                c.a = 0;
            if (keepSample) {
                const D3D9Color& o = sampled[i];
                const float dr = o.r - m.matteColor.r, dg = o.g - m.matteColor.g, db = o.b - m.matteColor.b;
                const float d = std::sqrt(dr * dr + dg * dg + db * db);
                const float z = m.matteRange * 0.5f;
                c.a = d <= z ? 0.0f : c.a * std::min((d - z) / 0.5f, 1.0f);
            }
            if (m.coverEnabled)
                m.applyMask(c, s.u[i], s.v[i]);
        }
    }

private:
    std::shared_ptr<const MainValues> m_values;
    EffectLevel m_level;
};

std::shared_ptr<const D3D9PixelProgram> effectProgram(const ID3DXEffect& e, EffectLevel level)
{
    return std::make_shared<ItemEffectProgram>(std::make_shared<MainValues>(e), level);
}

// The picture unchanged, through the 8-bit path (rows drawn 1:1 are copies).
class TextureColorProgram : public D3D9PixelProgram {
public:
    explicit TextureColorProgram(const D3D9Sampler& s, bool swapRedBlue) : m_sampler(s), m_swap(swapRedBlue) {}
    void shade(const D3D9Span& s, D3D9Color* out) const override
    {
        m_sampler.sampleSpan(s.u, s.v, s.count, out);
        if (m_swap)
            for (int i = 0; i < s.count; ++i)
                std::swap(out[i].r, out[i].b);
    }
    bool shadeBgra(const D3D9Span& s, uint32_t* out) const override
    {
        if (!m_sampler.isBgra32())
            return false;
        if (!m_sampler.sampleSpanBgra(s.u, s.v, s.count, out))
            return false;
        if (m_swap)
            for (int i = 0; i < s.count; ++i) {
                const uint32_t c = out[i];
                out[i] = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
            }
        return true;
    }

private:
    D3D9Sampler m_sampler;
    bool m_swap;
};

// Two texel rows around v and the weight of the second, for byte-packed
// pictures sampled linearly in v and by texel in x.
struct RowPair {
    int y0, y1;
    float w;
};
RowPair rowPair(const D3D9Sampler& s, float v)
{
    const float y = v * float(s.height()) - 0.5f;
    const float fy = std::floor(y);
    return {int(fy), int(fy) + 1, y - fy};
}
// Byte b of a row of 32-bit texels, blended between the two rows.
float packedByte(const D3D9Sampler& s, const RowPair& r, int byteIndex)
{
    const int texelX = byteIndex >> 2;
    const int lane = byteIndex & 3;
    const float a = s.texelBytes(texelX, r.y0)[lane];
    const float b = s.texelBytes(texelX, r.y1)[lane];
    return (a + (b - a) * r.w) * (1.0f / 255.0f);
}

std::shared_ptr<const D3D9PixelProgram> packedRgbProgram(const ID3DXEffect& e, bool bgrSource)
{
    const D3D9Sampler s = e.sampler("g_Tex");
    const float texWidth = e.floatValue("g_TexWidth");
    return makePixelFunction([s, texWidth, bgrSource](const D3DXPixelInput& in) {
        if (!s.valid())
            return D3D9Color{0, 0, 0, 1};
        const int x = int(std::floor(in.u * texWidth));
        const RowPair r = rowPair(s, in.v);
        const float b0 = packedByte(s, r, 3 * x), b1 = packedByte(s, r, 3 * x + 1), b2 = packedByte(s, r, 3 * x + 2);
        return bgrSource ? D3D9Color{b2, b1, b0, 1} : D3D9Color{b0, b1, b2, 1};
    });
}

std::shared_ptr<const D3D9PixelProgram> yuv444Program(const ID3DXEffect& e)
{
    const D3D9Sampler s = e.sampler("g_Tex");
    const float texWidth = e.floatValue("g_TexWidth");
    const bool bt709 = e.intValue("g_iColorSpace") == 2;
    return makePixelFunction([s, texWidth, bt709](const D3DXPixelInput& in) {
        if (!s.valid())
            return D3D9Color{0, 0, 0, 1};
        const int w = int(texWidth);
        const int x = std::clamp(int(std::floor(in.u * texWidth)), 0, std::max(0, w - 1));
        const RowPair r = rowPair(s, in.v);
        const float y = packedByte(s, r, x);
        const float u = packedByte(s, r, w + x) - 0.5f;
        const float v = packedByte(s, r, 2 * w + x) - 0.5f;
        return bt709 ? yuvBt709(y, u, v) : yuvStandard(y, u, v);
    });
}

std::shared_ptr<const D3D9PixelProgram> packedYuvProgram(const ID3DXEffect& e, bool yuyv)
{
    const D3D9Sampler s = e.sampler("g_Tex");
    const float texWidth = e.floatValue("g_TexWidth");
    return makePixelFunction([s, texWidth, yuyv](const D3DXPixelInput& in) {
        if (!s.valid())
            return D3D9Color{0, 0, 0, 1};
        const int x = std::max(0, int(std::floor(in.u * texWidth)));
        const RowPair r = rowPair(s, in.v);
        const int base = (x / 2) * 4;
        const bool odd = x & 1;
        const float y = packedByte(s, r, base + (yuyv ? (odd ? 2 : 0) : (odd ? 3 : 1)));
        const float u = packedByte(s, r, base + (yuyv ? 1 : 0)) - 0.5f;
        const float v = packedByte(s, r, base + (yuyv ? 3 : 2)) - 0.5f;
        return yuvStandard(y, u, v);
    });
}

// Planar and semi-planar YUV: each plane sampled in bulk with 8-bit
// bilinear filtering, then the standard matrix in fixed point.
class PlanarYuvProgram : public D3D9PixelProgram {
public:
    PlanarYuvProgram(const D3D9Sampler& y, const D3D9Sampler& u, const D3D9Sampler& v, bool nv12)
        : m_y(y), m_u(u), m_v(v), m_nv12(nv12) {}
    void shade(const D3D9Span& s, D3D9Color* out) const override
    {
        thread_local std::vector<uint32_t> bgra;
        bgra.resize(s.count);
        shadeBgra(s, bgra.data());
        for (int i = 0; i < s.count; ++i)
            out[i] = D3D9Color::fromArgb(bgra[i]);
    }
    bool shadeBgra(const D3D9Span& s, uint32_t* out) const override
    {
        thread_local std::vector<uint8_t> y, u, v;
        y.resize(s.count), u.resize(s.count), v.resize(s.count);
        m_y.sampleSpanChannel(s.u, s.v, s.count, 0, y.data());
        if (m_nv12) {
            m_u.sampleSpanChannel(s.u, s.v, s.count, 0, u.data());
            m_u.sampleSpanChannel(s.u, s.v, s.count, 1, v.data());
        } else {
            m_u.sampleSpanChannel(s.u, s.v, s.count, 0, u.data());
            m_v.sampleSpanChannel(s.u, s.v, s.count, 0, v.data());
        }
        for (int i = 0; i < s.count; ++i)
            out[i] = D3D9PixelKernels::yuvToBgra(y[i], u[i], v[i]);
        return true;
    }

private:
    D3D9Sampler m_y, m_u, m_v;
    bool m_nv12;
};

std::shared_ptr<const D3D9PixelProgram> yuv420Program(const ID3DXEffect& e)
{
    return std::make_shared<PlanarYuvProgram>(e.sampler("g_TexY"), e.sampler("g_TexU"), e.sampler("g_TexV"), false);
}

std::shared_ptr<const D3D9PixelProgram> nv12Program(const ID3DXEffect& e)
{
    return std::make_shared<PlanarYuvProgram>(e.sampler("g_TexY"), e.sampler("g_TexU"), D3D9Sampler(), true);
}

std::shared_ptr<const D3D9PixelProgram> hapYProgram(const ID3DXEffect& e)
{
    const D3D9Sampler s = e.sampler("g_Tex");
    return makePixelFunction([s](const D3DXPixelInput& in) {
        const D3D9Color c = s.sample(in.u, in.v);
        const float scale = c.b * 255.0f / 8.0f + 1.0f;
        const float co = (c.r - 0.50196078431373f) / scale;
        const float cg = (c.g - 0.50196078431373f) / scale;
        const float y = c.a;
        return D3D9Color{y + co - cg, y + cg, y - co - cg, 1.0f};
    });
}

// Projector blending: the fore colour or the picture (opaque), then dark
// compensation, mask and colour adjustment, a run at a time.
class ProjectorProgram : public D3D9PixelProgram {
public:
    explicit ProjectorProgram(std::shared_ptr<const MainValues> values) : m_values(std::move(values)) {}
    void shade(const D3D9Span& s, D3D9Color* out) const override
    {
        const MainValues& m = *m_values;
        const int n = s.count;
        if (m.foreEnabled) {
            std::fill(out, out + n, m.foreColor);
        } else {
            m.tex.sampleSpan(s.u, s.v, n, out);
            for (int i = 0; i < n; ++i)
                out[i].a = 1.0f;
        }
        for (int i = 0; i < n; ++i) {
            D3D9Color c = out[i];
            if (m.dark)
                c = m.darkCompensate(c);
            if (m.coverEnabled)
                m.applyMask(c, s.u[i], s.v[i]);
            const float a = c.a;
            c = m.adjust(c);
            c.a = a * m.alpha;
            out[i] = c;
        }
    }

private:
    std::shared_ptr<const MainValues> m_values;
};

std::shared_ptr<const D3D9PixelProgram> projectorProgram(const ID3DXEffect& e)
{
    return std::make_shared<ProjectorProgram>(std::make_shared<MainValues>(e));
}

void addParameters(D3DXEffectDecl& d)
{
    using T = D3DXParameterType;
    const std::pair<const char*, T> list[] = {
        {"g_Tex", T::Texture}, {"g_TexY", T::Texture}, {"g_TexU", T::Texture}, {"g_TexV", T::Texture},
        {"g_CoverTex", T::Texture}, {"g_MapTex", T::Texture}, {"g_WVP", T::Matrix},
        {"g_TexWidth", T::Float}, {"g_TexHeight", T::Float}, {"g_Long", T::Float}, {"g_Wide", T::Float},
        {"g_LeftClip", T::Float}, {"g_RightClip", T::Float}, {"g_UpClip", T::Float}, {"g_DownClip", T::Float},
        {"g_bEnableFileAlpha", T::Bool}, {"g_bEnable16_235To0_255", T::Bool}, {"g_bHorMirror", T::Bool},
        {"g_bVerMirror", T::Bool}, {"g_bClipStretch", T::Bool}, {"g_Contrast", T::Float},
        {"g_Saturation", T::Float}, {"g_Bright", T::Float}, {"g_Alpha", T::Float}, {"g_Feather", T::Float},
        {"g_CircleCorner", T::Float}, {"g_bEnableMatte", T::Bool}, {"g_MatteColor", T::Vector},
        {"g_MatteRange", T::Float}, {"g_bDarkCompensate", T::Bool}, {"g_DarkCompColor", T::Vector},
        {"g_bEnableForeColor", T::Bool}, {"g_ForeColor", T::Vector}, {"g_bEnableCover", T::Bool},
        {"g_bCoverReverse", T::Bool}, {"g_bEnableMap", T::Bool}, {"g_bFourSample", T::Bool},
        {"g_matFourSample", T::Matrix}, {"g_vecFourSampleU", T::Vector}, {"g_vecFourSampleV", T::Vector},
        {"g_iColorSpace", T::Int},
    };
    for (const auto& [name, type] : list)
        d.parameters.push_back({name, type, D3DTEXF_LINEAR});
}

D3DXTechniqueDecl technique(const char* name, D3D9VertexStage stage, D3DXProgramFactory program)
{
    D3DXPassDecl pass;
    pass.stage = stage;
    if (stage == D3D9VertexStage::Transform3D)
        pass.transform = "g_WVP";
    pass.program = std::move(program);
    return {name, {pass}};
}

}

D3DXEffectDecl D3DXMainEffect::declaration()
{
    D3DXEffectDecl d;
    addParameters(d);
    using S = D3D9VertexStage;
    auto level = [](EffectLevel l) { return [l](const ID3DXEffect& e) { return effectProgram(e, l); }; };
    auto textureColor = [](bool swap) {
        return [swap](const ID3DXEffect& e) -> std::shared_ptr<const D3D9PixelProgram> {
            return std::make_shared<TextureColorProgram>(e.sampler("g_Tex"), swap);
        };
    };
    auto vertexColor = [](const ID3DXEffect&) {
        return makePixelFunction([](const D3DXPixelInput& in) { return in.color; }, true);
    };
    d.techniques.push_back({"Empty_Tech", {D3DXPassDecl{}}});
    d.techniques.push_back(technique("EffectLow_3D_Tech", S::Transform3D, level(EffectLevel::Low)));
    d.techniques.push_back(technique("EffectLow_2D_Tech", S::None, level(EffectLevel::Low)));
    d.techniques.push_back(technique("EffectMiddle_3D_Tech", S::Transform3D, level(EffectLevel::Middle)));
    d.techniques.push_back(technique("EffectMiddle_2D_Tech", S::None, level(EffectLevel::Middle)));
    d.techniques.push_back(technique("EffectHigh_3D_Tech", S::Transform3D, level(EffectLevel::High)));
    d.techniques.push_back(technique("EffectHigh_2D_Tech", S::PassThrough2D, level(EffectLevel::High)));
    d.techniques.push_back(technique("TextureColor_3D_Tech", S::Transform3D, textureColor(false)));
    d.techniques.push_back(technique("TextureColor_2D_Tech", S::None, textureColor(false)));
    d.techniques.push_back(technique("VertexColor_3D_Tech", S::Transform3D, vertexColor));
    d.techniques.push_back(technique("VertexColor_2D_Tech", S::None, vertexColor));
    d.techniques.push_back(technique("TextureColor_Abgr_2D_Tech", S::None, textureColor(true)));
    d.techniques.push_back(technique("TextureColor_Bgr24_2D_Tech", S::None,
                                     [](const ID3DXEffect& e) { return packedRgbProgram(e, false); }));
    d.techniques.push_back(technique("TextureColor_Rgb24_2D_Tech", S::None,
                                     [](const ID3DXEffect& e) { return packedRgbProgram(e, true); }));
    d.techniques.push_back(technique("TextureColor_Yuv444_2D_Tech", S::None, yuv444Program));
    d.techniques.push_back(technique("TextureColor_Yuv420_2D_Tech", S::None, yuv420Program));
    d.techniques.push_back(technique("TextureColor_NV12_2D_Tech", S::None, nv12Program));
    d.techniques.push_back(technique("TextureColor_Yuyv422_2D_Tech", S::None,
                                     [](const ID3DXEffect& e) { return packedYuvProgram(e, true); }));
    d.techniques.push_back(technique("TextureColor_Uyvy422_2D_Tech", S::None,
                                     [](const ID3DXEffect& e) { return packedYuvProgram(e, false); }));
    d.techniques.push_back(technique("TextureColor_HapY_2D_Tech", S::None, hapYProgram));
    d.techniques.push_back(technique("TextureColor_Projector_2D_Tech", S::None, projectorProgram));
    return d;
}

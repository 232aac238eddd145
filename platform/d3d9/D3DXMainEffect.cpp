#include "d3d9/D3DXMainEffect.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PlanarVideoSampler.h"
#include "d3d9/D3DXItemEffectProgram.h"
#include "d3d9/D3DXMainValues.h"
#include "d3d9/D3DXPixelFunction.h"
#include "d3d9/ID3DXEffect.h"

#include <cstring>
#include <vector>

using namespace D3DXColor;

namespace {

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
            swapRedBlue(out, out, s.count);
        return true;
    }
    D3D9LinearRun shadeLinear(const D3D9Span& s, uint32_t* scratch) const override
    {
        D3D9Span read = s;
        read.streams = s.streams && !m_swap;  // swapped pixels are read again
        const D3D9LinearRun run = m_sampler.linearRun(read, scratch);
        if (!run.pixels || !m_swap)
            return run;
        swapRedBlue(scratch, run.pixels, s.count);
        return {scratch, run.opaque};
    }
    bool sources(std::vector<IDirect3DSurface9*>* out) const override
    {
        if (m_sampler.surface())
            out->push_back(m_sampler.surface());
        return true;
    }
    int pixelWork() const override { return 1; }
    bool shadesOpaque() const override { return m_sampler.samplesOpaque(); }
    IDirect3DSurface9* copiedSurface() const override
    {
        // Pictures with alpha keep it, and held video is converted, not copied.
        const bool copies = !m_swap && m_sampler.samplesOpaque() && m_sampler.isBgra32() && !m_sampler.heldPicture();
        return copies ? m_sampler.surface() : nullptr;
    }
    D3D9PassedPicture passedPicture() const override
    {
        if (m_swap)
            return {};
        return {m_sampler.heldPicture(), m_sampler.filter() == D3DTEXF_LINEAR, nullptr};
    }
    bool sameAs(const D3D9PixelProgram& other) const override
    {
        const auto* o = dynamic_cast<const TextureColorProgram*>(&other);
        return o && o->m_swap == m_swap && o->m_sampler.sameAs(m_sampler);
    }

private:
    static void swapRedBlue(uint32_t* dst, const uint32_t* src, int n)
    {
        for (int i = 0; i < n; ++i) {
            const uint32_t c = src[i];
            dst[i] = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
        }
    }

    D3D9Sampler m_sampler;
    bool m_swap;
};

// The vertex colour (shapes).
class VertexColorProgram : public D3D9PixelProgram {
public:
    void shade(const D3D9Span& s, D3D9Color* out) const override { std::copy(s.color, s.color + s.count, out); }
    bool usesVertexColor() const override { return true; }
    bool sources(std::vector<IDirect3DSurface9*>*) const override { return true; }
    int pixelWork() const override { return 1; }
    bool sameAs(const D3D9PixelProgram& other) const override
    {
        return dynamic_cast<const VertexColorProgram*>(&other) != nullptr;
    }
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
// bilinear filtering, then the standard matrix in fixed point. The linear
// runs of three planes (every axis-aligned draw) are read by the planar
// video sampler, which converts only the pixels drawn.
class PlanarYuvProgram : public D3D9PixelProgram {
public:
    PlanarYuvProgram(const D3D9Sampler& y, const D3D9Sampler& u, const D3D9Sampler& v, bool nv12)
        : m_y(y), m_u(u), m_v(v), m_nv12(nv12), m_planes(y, u, v) {}
    D3D9LinearRun shadeLinear(const D3D9Span& s, uint32_t* scratch) const override
    {
        return m_nv12 ? D3D9LinearRun{} : m_planes.linearRun(s, scratch);
    }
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

    // Converting a pixel costs about what copying one does.
    int pixelWork() const override { return 1; }
    bool sources(std::vector<IDirect3DSurface9*>* out) const override
    {
        for (const D3D9Sampler* s : {&m_y, &m_u, &m_v})
            if (s->surface())
                out->push_back(s->surface());
        return true;
    }

private:
    D3D9Sampler m_y, m_u, m_v;
    bool m_nv12;
    D3D9PlanarVideoSampler m_planes;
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
    explicit ProjectorProgram(std::shared_ptr<const D3DXMainValues> values) : m_values(std::move(values)) {}
    void shade(const D3D9Span& s, D3D9Color* out) const override
    {
        const D3DXMainValues& m = *m_values;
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

    // Without a fore colour, dark compensation, mask, colour change or
    // transparency the run is the picture made opaque, which the 8-bit
    // path gives exactly as the float one rounds it.
    bool shadeBgra(const D3D9Span& s, uint32_t* out) const override
    {
        const D3DXMainValues& m = *m_values;
        const bool plain = !m.foreEnabled && !m.dark && !m.coverEnabled && m.alpha == 1.0f && m.bright == 0.5f
            && m.saturation == 0.5f && m.contrast == 0.5f;
        if (!plain || !m.tex.sampleSpanBgra(s.u, s.v, s.count, out))
            return false;
        for (int i = 0; i < s.count; ++i)
            out[i] |= 0xFF000000u;
        return true;
    }

    bool sources(std::vector<IDirect3DSurface9*>* out) const override
    {
        m_values->sources(out);
        return true;
    }

private:
    std::shared_ptr<const D3DXMainValues> m_values;
};

std::shared_ptr<const D3D9PixelProgram> projectorProgram(const ID3DXEffect& e)
{
    return std::make_shared<ProjectorProgram>(std::make_shared<D3DXMainValues>(e));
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
    using Level = D3DXItemEffectProgram::Level;
    auto level = [](Level l) {
        return [l](const ID3DXEffect& e) -> std::shared_ptr<const D3D9PixelProgram> {
            return std::make_shared<D3DXItemEffectProgram>(std::make_shared<D3DXMainValues>(e), l);
        };
    };
    auto textureColor = [](bool swap) {
        return [swap](const ID3DXEffect& e) -> std::shared_ptr<const D3D9PixelProgram> {
            return std::make_shared<TextureColorProgram>(e.sampler("g_Tex"), swap);
        };
    };
    auto vertexColor = [](const ID3DXEffect&) -> std::shared_ptr<const D3D9PixelProgram> {
        return std::make_shared<VertexColorProgram>();
    };
    d.techniques.push_back({"Empty_Tech", {D3DXPassDecl{}}});
    d.techniques.push_back(technique("EffectLow_3D_Tech", S::Transform3D, level(Level::Low)));
    d.techniques.push_back(technique("EffectLow_2D_Tech", S::None, level(Level::Low)));
    d.techniques.push_back(technique("EffectMiddle_3D_Tech", S::Transform3D, level(Level::Middle)));
    d.techniques.push_back(technique("EffectMiddle_2D_Tech", S::None, level(Level::Middle)));
    d.techniques.push_back(technique("EffectHigh_3D_Tech", S::Transform3D, level(Level::High)));
    d.techniques.push_back(technique("EffectHigh_2D_Tech", S::PassThrough2D, level(Level::High)));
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

#pragma once
// Reads a surface as a texture: bilinear or point filtering with clamped or
// wrapped addressing. Texel centres lie at (i + 0.5) / size. The sampler
// only points at the surface; the surface must outlive it.
#include "d3d9/D3D9Color.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9Types.h"

#include <vector>

class IDirect3DSurface9;
class IDirect3DTexture9;

// The horizontal taps of a linear run over a row of filtered texels in
// which texel k of the picture is entry k + 1 and the edge texels repeat at
// 0 and width + 1, as clamping does; entries first .. last are read.
struct D3D9RunTaps {
    int width = -1, count = -1;
    float u0 = 0, du = 0;
    std::vector<D3D9Tap> taps;
    int first = 0, last = 0;
    // Integer downscales on pixel centres: when tap i reads texels start +
    // step x i (and the next) inside the picture, every tap weighted as
    // `weights`, their start and step; step 0 otherwise.
    struct Stride {
        int start = 0, step = 0;
        D3D9Tap weights;
    } stride;
};

class D3D9Sampler {
public:
    D3D9Sampler() = default;
    D3D9Sampler(IDirect3DSurface9* surface, D3DTEXTUREFILTERTYPE filter, D3DTEXTUREADDRESS address);
    static D3D9Sampler forTexture(IDirect3DTexture9* texture, D3DTEXTUREFILTERTYPE filter,
                                  D3DTEXTUREADDRESS address = D3DTADDRESS_CLAMP);

    bool valid() const { return m_bits != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    D3DFORMAT format() const { return m_format; }
    D3DTEXTUREFILTERTYPE filter() const { return m_filter; }
    D3DTEXTUREADDRESS address() const { return m_address; }
    // Every sample has alpha 255 (wrapped or clamped, it reads texels only).
    bool samplesOpaque() const { return m_format == D3DFMT_X8R8G8B8; }
    // Row y of the picture, addressing applied (null for none).
    const uint8_t* row(int y) const
    {
        settlePicture();
        return m_bits ? m_bits + size_t(addressY(y)) * m_pitch : nullptr;
    }
    int32_t pitch() const { return m_pitch; }

    D3D9Color sample(float u, float v) const;
    void sampleSpan(const float* u, const float* v, int n, D3D9Color* out) const;
    // 8-bit BGRA result for the 32-bit and DXT formats; false for others.
    bool sampleSpanBgra(const float* u, const float* v, int n, uint32_t* out) const;
    // One byte channel (0 = luminance, 1 = alpha of A8L8) of L8 / A8L8
    // surfaces, filtered in 8-bit fixed point; zeros for other formats.
    void sampleSpanChannel(const float* u, const float* v, int n, int channel, uint8_t* out) const;
    // One texel, addressing applied to x and y.
    D3D9Color texel(int x, int y) const;
    // Raw bytes of texel (x, y) of a 32-bit surface (x, y clamped).
    const uint8_t* texelBytes(int x, int y) const;
    bool isBgra32() const { return m_texelBytes == 4 && m_format != D3DFMT_G32R32F; }
    // A linear run that lands on texel centres one texel apart inside the
    // picture is one of its rows: the texels, read in place (32-bit formats).
    D3D9LinearRun texelRow(const D3D9Span& span) const;
    // Within this part of a texel of the centres, 8-bit filtering reads the
    // texel itself.
    static constexpr float kTexelSlack = 1.0f / 512.0f;
    // Whether a linear run lands on texel centres (within `slack`) one texel
    // apart along one row inside a picture of that size, and its first texel.
    static bool texelStart(const D3D9Span& span, int width, int height, int* x, int* y,
                           float slack = kTexelSlack);
    // The taps of a linear run over a picture `width` texels wide, filtered
    // with 8 fractional bits as hardware does. Each thread keeps the last
    // taps it worked out: the rows of a draw share them.
    static const D3D9RunTaps& runTaps(int width, const D3D9Span& span);
    // D3D9RunTaps::stride of these taps over a picture `width` texels wide.
    static D3D9RunTaps::Stride strideOf(const std::vector<D3D9Tap>& taps, int width);
    // The entries of a filtered row outside the picture that the taps read:
    // copies of its edge texels.
    static void repeatEdges(uint16_t* filtered, const D3D9RunTaps& taps, int width);
    // The vertical position of a linear run's row: texel rows fy >> 8 and
    // the next, weighted fy & 255.
    static int rowPosition(const D3D9Span& span, int height);
    // A linear run: its texel row, or, along one texture row of a 32-bit
    // picture filtered linearly and clamped, the run filtered in two
    // fixed-point passes (the two texel rows blended, then each pixel's
    // texel pair) into scratch (count pixels). Nothing otherwise.
    D3D9LinearRun linearRun(const D3D9Span& span, uint32_t* scratch) const;
    // A linear run of the planar picture the surface holds, converted with
    // `matrix` into scratch; nothing when it holds none or the run does not
    // suit (then linearRun() and a separate colour pass are the way).
    D3D9LinearRun heldPictureRun(const D3D9Span& span, uint32_t* scratch, const D3D9YuvMatrix& matrix) const;
    // The surface read (null for none).
    IDirect3DSurface9* surface() const { return m_surface; }
    // The planar picture the sampled surface holds in place of its pixels, if any.
    const D3D9PlanarPicture* heldPicture() const;
    // Reads the same memory of the same surface the same way.
    bool sameAs(const D3D9Sampler& o) const
    {
        return m_surface == o.m_surface && m_bits == o.m_bits && m_pitch == o.m_pitch && m_width == o.m_width
            && m_height == o.m_height && m_texelBytes == o.m_texelBytes && m_format == o.m_format
            && m_filter == o.m_filter && m_address == o.m_address;
    }

private:
    // A surface may hold a planar picture (now, or by the time a kept
    // program draws again): its pixels are converted before any read but a
    // linear run's, which reads the picture.
    void settlePicture() const;
    // texel() and texelBytes() for callers that settled the picture once.
    D3D9Color settledTexel(int x, int y) const;
    const uint8_t* settledTexelBytes(int x, int y) const;
    bool copyAligned(const float* u, const float* v, int n, uint32_t* out) const;
    // sampleSpanBgra's filtered samples with clamped addressing, by the kernels.
    void sampleClamped(const float* u, const float* v, int n, uint32_t alphaOr, uint32_t* out) const;
    int addressX(int x) const;
    int addressY(int y) const;
    D3D9Color decode(const uint8_t* p) const;

    IDirect3DSurface9* m_surface = nullptr;
    const uint8_t* m_bits = nullptr;
    int m_pitch = 0;
    int m_width = 0;
    int m_height = 0;
    int m_texelBytes = 0;
    D3DFORMAT m_format = D3DFMT_UNKNOWN;
    D3DTEXTUREFILTERTYPE m_filter = D3DTEXF_LINEAR;
    D3DTEXTUREADDRESS m_address = D3DTADDRESS_CLAMP;
};

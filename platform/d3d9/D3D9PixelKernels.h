#pragma once
// The row kernels of the software device in 8- and 16-bit fixed point: blends,
// colour matrices, YUV to BGRA and float to 8-bit conversion. Each kernel set
// has the same results bit for bit: the scalar set is the reference, the SSE2
// set runs on every x86-64 processor, the AVX2 and AVX-512 sets where the
// processor has them. active() is the fastest set this processor runs.
#include "d3d9/D3D9Color.h"

#include <cstdint>

// An affine colour transform of BGRA pixels in fixed point: channel c out =
// (sum over k of coefficient[c][k] x channel k in + offset[c]) >> kShift,
// clamped to 0..255. Rows and columns are in memory order B, G, R, A.
struct D3D9ColorMatrix {
    static constexpr int kShift = 11;
    int16_t coefficient[4][4] = {};
    int32_t offset[4] = {};

    // The matrix of a float transform whose coefficients act on 0..1 colour
    // values (offsets in the same unit); false when a coefficient is too
    // large for 16 bits.
    static bool fromFloat(const float coefficients[4][4], const float offsets[4], D3D9ColorMatrix* out);
    // The standard matrix of D3D9PixelKernels::yuvToBgra over pixels whose
    // blue, green and red bytes hold Y, U and V (filtered video): luma
    // weight one in blue, green and red, rounded, alpha 255.
    static const D3D9ColorMatrix& yuv();
};

// Each channel scaled on its own, in 16-bit lanes: channel c out =
// min(255, max(0, min(65535, (in x 256 x scale[c]) >> 16 + add[c]) -
// subtract[c]) >> kShift). The transforms without cross terms (brightness
// and contrast without a saturation change, alpha) take this path.
struct D3D9ChannelScale {
    static constexpr int kShift = 5;
    uint16_t scale[4] = {};  // factor x 8192
    uint16_t add[4] = {};
    uint16_t subtract[4] = {};

    // From factors (0 .. < 8) and offsets (over 0..1 values, -8 .. 8);
    // false outside those ranges.
    static bool fromFloat(const float factors[4], const float offsets[4], D3D9ChannelScale* out);
};

// YUV to BGRA with each colour channel then scaled and offset (a video-range
// stretch, brightness, contrast), in the one fixed point of yuvToBgra, so
// a picture is converted and adjusted with a single rounding. Channel c =
// clamp8((luma term + chroma terms + offset[c]) >> kShift): luma term =
// (Y x 256 x luma[c]) >> 16 (unsigned), chroma terms as yuvToBgra's with
// the coefficients below (green's subtracted). Every sum fits 16 bits
// signed, so the SIMD sets add in 16-bit lanes. Alpha 255.
struct D3D9YuvMatrix {
    static constexpr int kShift = 5;
    uint16_t luma[3] = {};  // B, G, R: factor x 8192
    int16_t ub = 0, ug = 0, vg = 0, vr = 0;  // factor x yuvToBgra's coefficient
    int16_t offset[3] = {};  // x 2^kShift, with the rounding half step

    // Factors (>= 0) and offsets (over 0..1 values) of B, G and R applied
    // after the conversion; false when the sums could leave 16 bits, or
    // when the conversion's saturation to 0..1 before the scale would show
    // (an offset above 0, factor + offset below 1).
    static bool fromScale(const float factors[3], const float offsets[3], D3D9YuvMatrix* out);
    // Factors 1, offsets 0: yuvToBgra exactly.
    static const D3D9YuvMatrix& standard();
    uint32_t pixel(int y, int u, int v) const;
    // The smallest and largest sum of channel c before the shift.
    void sumRange(int c, int* low, int* high) const;
};

// One layer of a blend stack: BGRA pixels, opaque ones with their alpha read as 255.
struct D3D9Layer {
    const uint32_t* pixels = nullptr;
    bool opaque = false;
};

// One output pixel of a horizontal bilinear pass: texels index and index + 1
// of a row of lerpRows words, weighted left and right (summing to 256).
struct D3D9Tap {
    int32_t index = 0;
    int16_t left = 256, right = 0;
};

// The two rows of each plane of 4:2:0 or 4:2:2 planar video that a
// vertical filter pass blends: luma rows a and b, and the chroma rows of
// those luma rows.
struct D3D9PlanarRows {
    const uint8_t* y[2] = {};
    const uint8_t* u[2] = {};
    const uint8_t* v[2] = {};
};

// A BGRA picture as bilinear sampling with clamped addressing reads it.
struct D3D9BgraPicture {
    const uint8_t* bits = nullptr;
    int32_t pitch = 0;  // bytes; the SIMD sets need pitch x height below 2^31
    int32_t lastX = 0, lastY = 0;  // width - 1, height - 1
};

struct D3D9PixelKernels {
    const char* name;

    // Source over destination with SRCALPHA / INVSRCALPHA on all four
    // channels, rounded as (t + 128 + ((t + 128) >> 8)) >> 8 per channel.
    void (*blendOver)(uint32_t* dst, const uint32_t* src, int n);
    // dst = the layers blended over a base in turn as blendOver does: the
    // pixels at base (which may be dst) or, when base is null, baseColour.
    // The base and the partial results stay in registers. At most
    // kMaxStack layers.
    void (*blendStack)(uint32_t* dst, const uint32_t* base, uint32_t baseColour, const D3D9Layer* layers, int count,
                       int n);
    // dst = src with alpha 255 (X8R8G8B8 sources).
    void (*copyOpaque)(uint32_t* dst, const uint32_t* src, int n);
    // dst = matrix x src; dst may equal src.
    void (*colorMatrix)(uint32_t* dst, const uint32_t* src, int n, const D3D9ColorMatrix& matrix);
    // colorMatrix with D3D9ColorMatrix::yuv(), in fewer steps; dst may equal src.
    void (*yuvPixelsToBgra)(uint32_t* dst, const uint32_t* src, int n);
    // dst = channels of src scaled; dst may equal src.
    void (*scaleChannels)(uint32_t* dst, const uint32_t* src, int n, const D3D9ChannelScale& scale);
    // One row of 4:2:0 or 4:2:2 planar video: pixel i takes y[i], u[i / 2]
    // and v[i / 2] (the standard matrix of yuvToBgra); alpha 255.
    void (*planarYuvToBgra)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n);
    // As planarYuvToBgra with interleaved chroma: u = uv[2 (i / 2)], v the byte after.
    void (*semiPlanarYuvToBgra)(uint32_t* dst, const uint8_t* y, const uint8_t* uv, int n);
    // The vertical pass of bilinear filtering: each channel of n texels of
    // rows a and b as words (a x (256 - weight) + b x weight + 1) >> 1
    // (7 fractional bits), four words a texel.
    void (*lerpRows)(uint16_t* out, const uint32_t* a, const uint32_t* b, int weight, int n);
    // The vertical pass over planar video, into the texel words filterTaps
    // reads: texel i takes y[i], u[i / 2] and v[i / 2] of both rows blended
    // as lerpRows blends a channel, in the words of blue, green and red, and
    // alpha 255 (each chroma sample covers two luma texels, as
    // planarYuvToBgra reads it).
    void (*lerpPlanarRows)(uint16_t* out, const D3D9PlanarRows& rows, int weight, int n);
    // 2:1 planar video in both directions, converted: pixel i takes the
    // luma texel pairs 2i, 2i + 1 of rows a and b, Y = (their sum + 2) >> 2,
    // and chroma sample i of both rows, U and V = (a + b + 1) >> 1, then
    // yuvPixelsToBgra. These are lerpPlanarRows with weight 128, filterTaps
    // with taps (2i, 128, 128) and yuvPixelsToBgra exactly.
    void (*halvePlanarRows)(uint32_t* dst, const D3D9PlanarRows& rows, int n);
    // The horizontal pass: pixel i = (row[t.index] x t.left + row[t.index + 1]
    // x t.right + 2^14) >> 15 per channel, t = taps[i].
    void (*filterTaps)(uint32_t* out, const uint16_t* row, const D3D9Tap* taps, int n);
    // Colours saturated to 0..1 and rounded to 8 bits (NaN reads as 0).
    void (*floatToBgra)(uint32_t* dst, const D3D9Color* src, int n);
    // Every third texel of a row of planar video, converted: pixel i takes
    // y[3i], u[c] and v[c], c = (phase + 3i) / 2 (phase 1 when y starts on
    // the second texel of a chroma sample), then yuvPixelsToBgra. So 3:1
    // draws on texel centres read what the filter passes would. Reads
    // y[0 .. 3n - 3] and chroma up to sample c of pixel n - 1.
    void (*pickThirdsPlanar)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int n);
    // planarYuvToBgra, yuvPixelsToBgra, halvePlanarRows and
    // pickThirdsPlanar converting with a D3D9YuvMatrix.
    void (*planarYuvToBgraWith)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n,
                                const D3D9YuvMatrix& matrix);
    void (*yuvPixelsToBgraWith)(uint32_t* dst, const uint32_t* src, int n, const D3D9YuvMatrix& matrix);
    void (*halvePlanarRowsWith)(uint32_t* dst, const D3D9PlanarRows& rows, int n, const D3D9YuvMatrix& matrix);
    void (*pickThirdsPlanarWith)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase,
                                 int n, const D3D9YuvMatrix& matrix);
    // Bilinear samples of a picture at texel coordinates with 8 fractional
    // bits (texel k's centre at k x 256): pixel i blends the four texels at
    // and after (fx[i], fy[i]) >> 8, addressed with clamping and or-ed with
    // alphaOr; with ax, ay the coordinates' low bytes, each channel is (its
    // top row x (256 - ay) + bottom row x ay + 32768) >> 16, a row being
    // left x (256 - ax) + right x ax. Hardware filtering rounds so.
    void (*bilinearClamped)(uint32_t* out, const D3D9BgraPicture& picture, const int32_t* fx, const int32_t* fy,
                            int n, uint32_t alphaOr);
    // Whether this set picks those texels by byte shuffles: only then is
    // picking cheaper than the filter passes.
    bool picksByShuffle;
    // planarYuvToBgra with stores that pass the caches by, for rows of a
    // large target that nothing reads again soon: a 4K frame is larger
    // than the caches, and ordinary stores would first read every line of
    // it from memory. Null where the set has none. The stores are not
    // fenced: before another thread reads the pixels, the caller runs
    // _mm_sfence() (once for many rows).
    void (*planarYuvToBgraStreamed)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n) =
        nullptr;
    // planarYuvToBgraWith streamed the same way (a stream's own colour
    // matrix: most video drawn through a media file).
    void (*planarYuvToBgraWithStreamed)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n,
                                        const D3D9YuvMatrix& m) = nullptr;
    // halvePlanarRows and halvePlanarRowsWith streamed the same way (video
    // drawn at half its size: four full-HD layers over a full-HD target).
    void (*halvePlanarRowsStreamed)(uint32_t* dst, const D3D9PlanarRows& rows, int n) = nullptr;
    void (*halvePlanarRowsWithStreamed)(uint32_t* dst, const D3D9PlanarRows& rows, int n,
                                        const D3D9YuvMatrix& m) = nullptr;
    // pickThirdsPlanar and pickThirdsPlanarWith streamed the same way
    // (video drawn at a third of its size: nine layers over a target).
    void (*pickThirdsPlanarStreamed)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase,
                                     int n) = nullptr;
    void (*pickThirdsPlanarWithStreamed)(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                         int phase, int n, const D3D9YuvMatrix& m) = nullptr;

    static constexpr int kMaxStack = 16;

    static const D3D9PixelKernels& active();
    static const D3D9PixelKernels& scalar();
    static const D3D9PixelKernels& sse2();
    // Null when the processor has no AVX2.
    static const D3D9PixelKernels* avx2();
    // Null without AVX-512 F and BW: the AVX2 set with its blends and video
    // conversions in 512 bits.
    static const D3D9PixelKernels* avx512();

    // One pixel of the standard matrix (R = Y + 1.140 V, G = Y - 0.395 U -
    // 0.581 V, B = Y + 2.032 U, U and V centred on 128) as 0xFFRRGGBB, in the
    // fixed point every kernel set uses: chroma x 256 times a 13-bit
    // coefficient, high half kept (5 fractional bits), then rounded.
    static uint32_t yuvToBgra(int y, int u, int v)
    {
        const int du = (u - 128) * 256, dv = (v - 128) * 256;
        const int yy = y * 32 + 16;
        const int r = (yy + mulHigh(dv, kVr)) >> 5;
        const int g = (yy - mulHigh(du, kUg) - mulHigh(dv, kVg)) >> 5;
        const int b = (yy + mulHigh(du, kUb)) >> 5;
        return 0xFF000000u | uint32_t(clamp8(r)) << 16 | uint32_t(clamp8(g)) << 8 | uint32_t(clamp8(b));
    }
    // The four texels around a sample blended as bilinearClamped blends
    // them, with weights ax and ay of 256.
    static uint32_t bilinearTexel(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t ax, uint32_t ay)
    {
        // Two channels at a time, in the two 32-bit halves of a 64-bit lane;
        // the weights' products give the two rows' blend exactly.
        const uint32_t w00 = (256 - ax) * (256 - ay), w10 = ax * (256 - ay), w01 = (256 - ax) * ay, w11 = ax * ay;
        auto spread = [](uint32_t c) { return uint64_t(c & 0xFFu) | (uint64_t((c >> 16) & 0xFFu) << 32); };
        const uint64_t rb = spread(c00) * w00 + spread(c10) * w10 + spread(c01) * w01 + spread(c11) * w11;
        const uint64_t ag = spread(c00 >> 8) * w00 + spread(c10 >> 8) * w10 + spread(c01 >> 8) * w01
            + spread(c11 >> 8) * w11;
        // Each half holds value x 65536; round and take its high part.
        const uint32_t b = uint32_t(((rb & 0xFFFFFFFFull) + 32768) >> 16);
        const uint32_t r = uint32_t(((rb >> 32) + 32768) >> 16);
        const uint32_t g = uint32_t(((ag & 0xFFFFFFFFull) + 32768) >> 16);
        const uint32_t a = uint32_t(((ag >> 32) + 32768) >> 16);
        return a << 24 | r << 16 | g << 8 | b;
    }
    // 1.140, 0.395, 0.581 and 2.032 x 8192.
    static constexpr int kVr = 9339, kUg = 3236, kVg = 4760, kUb = 16646;
    static int mulHigh(int a, int b) { return (a * b) >> 16; }
    static int mulHighUnsigned(unsigned a, unsigned b) { return int((a * b) >> 16); }
    static int clamp8(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
};

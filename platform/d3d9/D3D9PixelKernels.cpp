#include "d3d9/D3D9PixelKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The SIMD sets, each in its own translation unit built for its instruction set.
namespace D3D9PixelKernelsSse2 {
extern const D3D9PixelKernels kSet;
}
namespace D3D9PixelKernelsAvx2 {
extern const D3D9PixelKernels kSet;
}
namespace D3D9PixelKernelsAvx512 {
// Puts the kernels that 512 bits speed up into a set.
void widen(D3D9PixelKernels* set);
}

namespace {

inline uint32_t div255(uint32_t t)
{
    t += 128;
    return (t + (t >> 8)) >> 8;
}

uint32_t over(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 255)
        return s;
    if (a == 0)
        return d;
    const uint32_t ia = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= div255(((s >> shift) & 255) * a + ((d >> shift) & 255) * ia) << shift;
    return out;
}

void blendOverScalar(uint32_t* dst, const uint32_t* src, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = over(src[i], dst[i]);
}

void blendStackScalar(uint32_t* dst, const uint32_t* base, uint32_t baseColour, const D3D9Layer* layers, int count,
                      int n)
{
    for (int i = 0; i < n; ++i) {
        uint32_t p = base ? base[i] : baseColour;
        for (int k = 0; k < count; ++k)
            p = over(layers[k].opaque ? layers[k].pixels[i] | 0xFF000000u : layers[k].pixels[i], p);
        dst[i] = p;
    }
}

void copyOpaqueScalar(uint32_t* dst, const uint32_t* src, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] | 0xFF000000u;
}

void colorMatrixScalar(uint32_t* dst, const uint32_t* src, int n, const D3D9ColorMatrix& m)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        const int32_t in[4] = {int32_t(p & 255), int32_t((p >> 8) & 255), int32_t((p >> 16) & 255), int32_t(p >> 24)};
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            int32_t acc = m.offset[c];
            for (int k = 0; k < 4; ++k)
                acc += int32_t(m.coefficient[c][k]) * in[k];
            out |= uint32_t(D3D9PixelKernels::clamp8(acc >> D3D9ColorMatrix::kShift)) << (8 * c);
        }
        dst[i] = out;
    }
}

void yuvPixelsScalar(uint32_t* dst, const uint32_t* src, int n)
{
    colorMatrixScalar(dst, src, n, D3D9ColorMatrix::yuv());
}

void scaleChannelsScalar(uint32_t* dst, const uint32_t* src, int n, const D3D9ChannelScale& m)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            int32_t t = int32_t((((p >> (8 * c)) & 255) * 256 * m.scale[c]) >> 16);
            t = std::min(65535, t + m.add[c]);
            t = std::max(0, t - m.subtract[c]);
            out |= uint32_t(std::min(255, t >> D3D9ChannelScale::kShift)) << (8 * c);
        }
        dst[i] = out;
    }
}

void planarYuvScalar(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = D3D9PixelKernels::yuvToBgra(y[i], u[i / 2], v[i / 2]);
}

void semiPlanarYuvScalar(uint32_t* dst, const uint8_t* y, const uint8_t* uv, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = D3D9PixelKernels::yuvToBgra(y[i], uv[(i / 2) * 2], uv[(i / 2) * 2 + 1]);
}

void lerpRowsScalar(uint16_t* out, const uint32_t* a, const uint32_t* b, int weight, int n)
{
    const uint32_t wa = uint32_t(256 - weight), wb = uint32_t(weight);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = uint16_t((((a[i] >> (8 * c)) & 255) * wa + ((b[i] >> (8 * c)) & 255) * wb + 1) >> 1);
}

void lerpPlanarRowsScalar(uint16_t* out, const D3D9PlanarRows& rows, int weight, int n)
{
    const uint32_t wa = uint32_t(256 - weight), wb = uint32_t(weight);
    auto lerp = [&](const uint8_t* const pair[2], int i) { return uint16_t((pair[0][i] * wa + pair[1][i] * wb + 1) >> 1); };
    for (int i = 0; i < n; ++i) {
        out[4 * i] = lerp(rows.y, i);
        out[4 * i + 1] = lerp(rows.u, i / 2);
        out[4 * i + 2] = lerp(rows.v, i / 2);
        out[4 * i + 3] = (255 * 256 + 1) >> 1;
    }
}

void planarYuvWithScalar(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n,
                         const D3D9YuvMatrix& m)
{
    for (int i = 0; i < n; ++i)
        dst[i] = m.pixel(y[i], u[i / 2], v[i / 2]);
}

void yuvPixelsWithScalar(uint32_t* dst, const uint32_t* src, int n, const D3D9YuvMatrix& m)
{
    for (int i = 0; i < n; ++i)
        dst[i] = m.pixel(int(src[i] & 255), int((src[i] >> 8) & 255), int((src[i] >> 16) & 255));
}

// The halved texels as pixels whose blue, green and red bytes hold Y, U and V.
void halveToYuvPixels(uint32_t* dst, const D3D9PlanarRows& rows, int n)
{
    auto mean = [](const uint8_t* const pair[2], int i) { return uint32_t(pair[0][i] + pair[1][i] + 1) >> 1; };
    for (int i = 0; i < n; ++i) {
        const uint32_t y = uint32_t(rows.y[0][2 * i] + rows.y[0][2 * i + 1] + rows.y[1][2 * i] + rows.y[1][2 * i + 1] + 2) >> 2;
        dst[i] = 0xFF000000u | mean(rows.v, i) << 16 | mean(rows.u, i) << 8 | y;
    }
}

void halvePlanarRowsScalar(uint32_t* dst, const D3D9PlanarRows& rows, int n)
{
    halveToYuvPixels(dst, rows, n);
    yuvPixelsScalar(dst, dst, n);
}

void halvePlanarRowsWithScalar(uint32_t* dst, const D3D9PlanarRows& rows, int n, const D3D9YuvMatrix& m)
{
    halveToYuvPixels(dst, rows, n);
    yuvPixelsWithScalar(dst, dst, n, m);
}

void filterTapsScalar(uint32_t* out, const uint16_t* row, const D3D9Tap* taps, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint16_t* t = row + 4 * size_t(taps[i].index);
        uint32_t p = 0;
        for (int c = 0; c < 4; ++c)
            p |= uint32_t((int32_t(t[c]) * taps[i].left + int32_t(t[4 + c]) * taps[i].right + (1 << 14)) >> 15)
                << (8 * c);
        out[i] = p;
    }
}

// The picked texels as pixels whose blue, green and red bytes hold Y, U and V.
void pickThirdsToYuvPixels(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int n)
{
    for (int i = 0; i < n; ++i) {
        const int c = (phase + 3 * i) >> 1;
        dst[i] = 0xFF000000u | uint32_t(v[c]) << 16 | uint32_t(u[c]) << 8 | y[3 * i];
    }
}

void pickThirdsScalar(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int n)
{
    pickThirdsToYuvPixels(dst, y, u, v, phase, n);
    yuvPixelsScalar(dst, dst, n);
}

void pickThirdsWithScalar(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int n,
                          const D3D9YuvMatrix& m)
{
    pickThirdsToYuvPixels(dst, y, u, v, phase, n);
    yuvPixelsWithScalar(dst, dst, n, m);
}

void bilinearClampedScalar(uint32_t* out, const D3D9BgraPicture& picture, const int32_t* fx, const int32_t* fy,
                           int n, uint32_t alphaOr)
{
    auto clamped = [](int v, int last) { return v < 0 ? 0 : (v > last ? last : v); };
    for (int i = 0; i < n; ++i) {
        const int x0 = fx[i] >> 8, y0 = fy[i] >> 8;
        const uint32_t ax = uint32_t(fx[i] & 255), ay = uint32_t(fy[i] & 255);
        const size_t xa = size_t(clamped(x0, picture.lastX)) * 4, xb = size_t(clamped(x0 + 1, picture.lastX)) * 4;
        const uint8_t* rowA = picture.bits + size_t(clamped(y0, picture.lastY)) * size_t(picture.pitch);
        const uint8_t* rowB = picture.bits + size_t(clamped(y0 + 1, picture.lastY)) * size_t(picture.pitch);
        uint32_t c00, c10, c01, c11;
        std::memcpy(&c00, rowA + xa, 4);
        std::memcpy(&c10, rowA + xb, 4);
        std::memcpy(&c01, rowB + xa, 4);
        std::memcpy(&c11, rowB + xb, 4);
        out[i] = D3D9PixelKernels::bilinearTexel(c00 | alphaOr, c10 | alphaOr, c01 | alphaOr, c11 | alphaOr, ax, ay);
    }
}

inline uint32_t to8(float v)
{
    // Written as the SIMD sets compute it: max(v, 0) keeps 0 for NaN.
    float c = v > 0.0f ? v : 0.0f;
    c = c < 1.0f ? c : 1.0f;
    return uint32_t(int(c * 255.0f + 0.5f));
}

void floatToBgraScalar(uint32_t* dst, const D3D9Color* src, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = to8(src[i].a) << 24 | to8(src[i].r) << 16 | to8(src[i].g) << 8 | to8(src[i].b);
}

const D3D9PixelKernels kScalar = {"scalar",         blendOverScalar,     blendStackScalar,
                                  copyOpaqueScalar, colorMatrixScalar,   yuvPixelsScalar, scaleChannelsScalar,
                                  planarYuvScalar,  semiPlanarYuvScalar, lerpRowsScalar,
                                  lerpPlanarRowsScalar, halvePlanarRowsScalar, filterTapsScalar, floatToBgraScalar,
                                  pickThirdsScalar,     planarYuvWithScalar, yuvPixelsWithScalar,
                                  halvePlanarRowsWithScalar, pickThirdsWithScalar, bilinearClampedScalar, false};

const D3D9PixelKernels& choose()
{
    // OV_D3D9_KERNELS=scalar|sse2|avx2|avx512 picks a set by hand (measurements, fault finding).
    const char* wanted = std::getenv("OV_D3D9_KERNELS");
    const D3D9PixelKernels* avx2 = D3D9PixelKernels::avx2();
    const D3D9PixelKernels* avx512 = D3D9PixelKernels::avx512();
    if (wanted && std::strcmp(wanted, "scalar") == 0)
        return kScalar;
    if (wanted && std::strcmp(wanted, "sse2") == 0)
        return D3D9PixelKernels::sse2();
    if (avx512 && !(wanted && std::strcmp(wanted, "avx2") == 0))
        return *avx512;
    return avx2 ? *avx2 : D3D9PixelKernels::sse2();
}

}

bool D3D9ColorMatrix::fromFloat(const float coefficients[4][4], const float offsets[4], D3D9ColorMatrix* out)
{
    constexpr float one = float(1 << kShift);
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k) {
            const float v = std::round(coefficients[c][k] * one);
            if (!(v >= -32767.0f && v <= 32767.0f))
                return false;
            out->coefficient[c][k] = int16_t(v);
        }
        // Offsets are in 0..1 units: x 255 for 8-bit channels, plus half a
        // step so that the shift rounds to the nearest.
        const float o = std::round(offsets[c] * 255.0f * one) + one / 2;
        if (!(o >= -1.0e9f && o <= 1.0e9f))
            return false;
        out->offset[c] = int32_t(o);
    }
    return true;
}

const D3D9ColorMatrix& D3D9ColorMatrix::yuv()
{
    static const D3D9ColorMatrix m = [] {
        // 2.032, 0.395, 0.581 and 1.140 x 2048.
        constexpr int kOne = 1 << kShift, kHalf = kOne / 2;
        constexpr int kUb = 4161, kUg = 809, kVg = 1190, kVr = 2335;
        D3D9ColorMatrix out;
        const int16_t rows[4][4] = {{kOne, kUb, 0, 0}, {kOne, -kUg, -kVg, 0}, {kOne, 0, kVr, 0}, {0, 0, 0, 0}};
        const int32_t offsets[4] = {kHalf - kUb * 128, kHalf + (kUg + kVg) * 128, kHalf - kVr * 128, 255 * kOne};
        for (int c = 0; c < 4; ++c) {
            std::copy_n(rows[c], 4, out.coefficient[c]);
            out.offset[c] = offsets[c];
        }
        return out;
    }();
    return m;
}

bool D3D9YuvMatrix::fromScale(const float factors[3], const float offsets[3], D3D9YuvMatrix* out)
{
    constexpr float one = float(1 << kShift) * 255.0f;
    D3D9YuvMatrix m;
    for (int c = 0; c < 3; ++c) {
        if (!(factors[c] >= 0.0f && factors[c] < 7.999f && offsets[c] >= -8.0f && offsets[c] <= 8.0f))
            return false;
        // Scaled after a conversion, colours are saturated twice. Once is
        // enough only when the scale takes 0 to 0 or below and 1 to 1 or above.
        if (offsets[c] > 0.0f || factors[c] + offsets[c] < 1.0f)
            return false;
        const long offset = std::lround(offsets[c] * one) + (1 << (kShift - 1));
        if (offset < -32768 || offset > 32767)
            return false;
        m.luma[c] = uint16_t(std::lround(factors[c] * 8192.0f));
        m.offset[c] = int16_t(offset);
    }
    auto coefficient = [](float factor, int k) { return std::lround(factor * float(k)); };
    const long chroma[4] = {coefficient(factors[0], D3D9PixelKernels::kUb),
                            coefficient(factors[1], D3D9PixelKernels::kUg),
                            coefficient(factors[1], D3D9PixelKernels::kVg),
                            coefficient(factors[2], D3D9PixelKernels::kVr)};
    for (long k : chroma)
        if (k > 32767)
            return false;
    m.ub = int16_t(chroma[0]), m.ug = int16_t(chroma[1]), m.vg = int16_t(chroma[2]), m.vr = int16_t(chroma[3]);
    for (int c = 0; c < 3; ++c) {
        int low = 0, high = 0;
        m.sumRange(c, &low, &high);
        if (low < -32768 || high > 32767)
            return false;
    }
    *out = m;
    return true;
}

const D3D9YuvMatrix& D3D9YuvMatrix::standard()
{
    static const D3D9YuvMatrix m = [] {
        const float factors[3] = {1.0f, 1.0f, 1.0f}, offsets[3] = {};
        D3D9YuvMatrix out;
        fromScale(factors, offsets, &out);
        return out;
    }();
    return m;
}

uint32_t D3D9YuvMatrix::pixel(int y, int u, int v) const
{
    using K = D3D9PixelKernels;
    const int du = (u - 128) * 256, dv = (v - 128) * 256;
    const unsigned yy = unsigned(y) * 256;
    const int b = K::mulHighUnsigned(yy, luma[0]) + K::mulHigh(du, ub) + offset[0];
    const int g = K::mulHighUnsigned(yy, luma[1]) - K::mulHigh(du, ug) - K::mulHigh(dv, vg) + offset[1];
    const int r = K::mulHighUnsigned(yy, luma[2]) + K::mulHigh(dv, vr) + offset[2];
    return 0xFF000000u | uint32_t(K::clamp8(r >> kShift)) << 16 | uint32_t(K::clamp8(g >> kShift)) << 8
        | uint32_t(K::clamp8(b >> kShift));
}

void D3D9YuvMatrix::sumRange(int c, int* low, int* high) const
{
    // Each term is monotonic in its input: the extremes are at the ends.
    using K = D3D9PixelKernels;
    const int lumaHigh = K::mulHighUnsigned(255 * 256, luma[c]);
    auto chromaRange = [](int k, int sign, int* lo, int* hi) {
        const int a = sign * K::mulHigh(-128 * 256, k), b = sign * K::mulHigh(127 * 256, k);
        *lo += std::min(a, b);
        *hi += std::max(a, b);
    };
    *low = offset[c];
    *high = offset[c] + lumaHigh;
    if (c == 0)
        chromaRange(ub, 1, low, high);
    if (c == 1) {
        chromaRange(ug, -1, low, high);
        chromaRange(vg, -1, low, high);
    }
    if (c == 2)
        chromaRange(vr, 1, low, high);
}

bool D3D9ChannelScale::fromFloat(const float factors[4], const float offsets[4], D3D9ChannelScale* out)
{
    constexpr float unit = float(1 << kShift) * 255.0f;
    for (int c = 0; c < 4; ++c) {
        if (!(factors[c] >= 0.0f && factors[c] < 7.999f && offsets[c] >= -8.0f && offsets[c] <= 8.0f))
            return false;
        out->scale[c] = uint16_t(std::lround(factors[c] * 8192.0f));
        // Half a step more, so that the shift rounds to the nearest.
        const long offset = std::lround(offsets[c] * unit) + (1 << (kShift - 1));
        out->add[c] = uint16_t(std::clamp(offset, 0L, 65535L));
        out->subtract[c] = uint16_t(std::clamp(-offset, 0L, 65535L));
    }
    return true;
}

const D3D9PixelKernels& D3D9PixelKernels::scalar()
{
    return kScalar;
}

const D3D9PixelKernels& D3D9PixelKernels::sse2()
{
    return D3D9PixelKernelsSse2::kSet;
}

const D3D9PixelKernels* D3D9PixelKernels::avx2()
{
    static const bool supported = [] {
        __builtin_cpu_init();  // may run before the library's own start-up code
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported ? &D3D9PixelKernelsAvx2::kSet : nullptr;
}

const D3D9PixelKernels* D3D9PixelKernels::avx512()
{
    static const D3D9PixelKernels* set = []() -> const D3D9PixelKernels* {
        __builtin_cpu_init();
        if (!avx2() || !__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw"))
            return nullptr;
        // The AVX2 set with the kernels that 512 bits speed up in their place.
        static D3D9PixelKernels wide = D3D9PixelKernelsAvx2::kSet;
        D3D9PixelKernelsAvx512::widen(&wide);
        return &wide;
    }();
    return set;
}

const D3D9PixelKernels& D3D9PixelKernels::active()
{
    static const D3D9PixelKernels& set = choose();
    return set;
}

#include "outputs/OvBgraToYuv420.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
constexpr int kShift = 15;
constexpr int kRound = 1 << (kShift - 1);

constexpr int16_t fixedPoint(double value)
{
    return int16_t(value < 0 ? value * (1 << kShift) - 0.5 : value * (1 << kShift) + 0.5);
}

// Full-range R'G'B' to Y'CbCr of studio range: luma over 219 of 255 steps,
// chroma over 224.
constexpr double kLuma = 219.0 / 255.0, kChroma = 224.0 / 255.0;
constexpr int16_t kRY = fixedPoint(0.299 * kLuma), kGY = fixedPoint(0.587 * kLuma), kBY = fixedPoint(0.114 * kLuma);
constexpr int16_t kRU = fixedPoint(-0.168736 * kChroma), kGU = fixedPoint(-0.331264 * kChroma),
                  kBU = fixedPoint(0.5 * kChroma);
constexpr int16_t kRV = fixedPoint(0.5 * kChroma), kGV = fixedPoint(-0.418688 * kChroma),
                  kBV = fixedPoint(-0.081312 * kChroma);
constexpr int kLumaBias = (16 << kShift) + kRound;
// Chroma is taken from the sum of two pixels: twice the offset, one more bit.
constexpr int kChromaPairBias = (256 << kShift) + (1 << kShift);

// Every sum lands in 0 .. 255 (the coefficients of a row add up to at most
// 219 or 224 steps), so no clamp is needed; the vectors saturate anyway.
inline uint8_t channel(const uint8_t* p, int16_t b, int16_t g, int16_t r, int bias)
{
    return uint8_t((b * p[0] + g * p[1] + r * p[2] + bias) >> kShift);
}

// A chroma sample of the pixels p and q.
inline uint8_t pairChannel(const uint8_t* p, const uint8_t* q, int16_t b, int16_t g, int16_t r)
{
    return uint8_t((b * (p[0] + q[0]) + g * (p[1] + q[1]) + r * (p[2] + q[2]) + kChromaPairBias) >> (kShift + 1));
}

#if defined(__x86_64__)
// Four pixels to four sums (biased and shifted), in order: the words of
// each pixel are multiplied in pairs (B G) and (R A), and the pair sums of
// the low and the high unpack are added.
inline __m128i pixelSums4(__m128i pixels, __m128i coefficients)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128 low = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), coefficients));
    const __m128 high = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), coefficients));
    return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))),
                         _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))));
}

inline __m128i load4(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i sums4(const uint8_t* p, __m128i coefficients, __m128i bias)
{
    return _mm_srai_epi32(_mm_add_epi32(pixelSums4(load4(p), coefficients), bias), kShift);
}

// The sums of the pixel pairs (0 1) .. (6 7) of eight pixels, in order.
inline __m128i pairSums4(const uint8_t* p, __m128i coefficients, __m128i bias)
{
    const __m128 first = _mm_castsi128_ps(pixelSums4(load4(p), coefficients));
    const __m128 second = _mm_castsi128_ps(pixelSums4(load4(p + 16), coefficients));
    const __m128i pairs = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0))),
                                        _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1))));
    return _mm_srai_epi32(_mm_add_epi32(pairs, bias), kShift + 1);
}

// Four vectors of four sums to 16 bytes in order.
inline void store16(uint8_t* out, __m128i a, __m128i b, __m128i c, __m128i d)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
}

inline __m128i pairOf4(int16_t first, int16_t second)
{
    return _mm_set1_epi32(int32_t(uint32_t(uint16_t(first)) | uint32_t(uint16_t(second)) << 16));
}

inline __m128i weights4(int16_t b, int16_t g, int16_t r)
{
    return _mm_unpacklo_epi32(pairOf4(b, g), pairOf4(r, 0));
}

int lumaRowSse2(const uint8_t* bgra, uint8_t* y, int count)
{
    const __m128i weights = weights4(kBY, kGY, kRY), bias = _mm_set1_epi32(kLumaBias);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const uint8_t* p = bgra + size_t(i) * 4;
        store16(y + i, sums4(p, weights, bias), sums4(p + 16, weights, bias), sums4(p + 32, weights, bias),
                sums4(p + 48, weights, bias));
    }
    return i;
}

// 16 samples from 32 pixels a step, all within the row.
int chromaRowSse2(const uint8_t* bgra, uint8_t* u, uint8_t* v, int width)
{
    const __m128i uWeights = weights4(kBU, kGU, kRU), vWeights = weights4(kBV, kGV, kRV);
    const __m128i bias = _mm_set1_epi32(kChromaPairBias);
    int i = 0;
    for (; 2 * i + 32 <= width; i += 16) {
        const uint8_t* p = bgra + size_t(i) * 8;
        store16(u + i, pairSums4(p, uWeights, bias), pairSums4(p + 32, uWeights, bias),
                pairSums4(p + 64, uWeights, bias), pairSums4(p + 96, uWeights, bias));
        store16(v + i, pairSums4(p, vWeights, bias), pairSums4(p + 32, vWeights, bias),
                pairSums4(p + 64, vWeights, bias), pairSums4(p + 96, vWeights, bias));
    }
    return i;
}

// Eight pixels to eight sums (biased and shifted), in order: the words of
// each pixel are multiplied in pairs (B G) and (R A), and the pair sums of
// the low and the high unpack are added.
__attribute__((target("avx2"))) inline __m256i sums8(__m256i pixels, __m256i coefficients, __m256i bias)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi8(pixels, zero), coefficients);
    const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi8(pixels, zero), coefficients);
    const __m256 lowF = _mm256_castsi256_ps(low), highF = _mm256_castsi256_ps(high);
    const __m256i blueGreen = _mm256_castps_si256(_mm256_shuffle_ps(lowF, highF, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i redAlpha = _mm256_castps_si256(_mm256_shuffle_ps(lowF, highF, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(blueGreen, redAlpha), bias), kShift);
}

// Four vectors of eight sums to 32 bytes in order.
__attribute__((target("avx2"))) inline void store32(uint8_t* out, __m256i a, __m256i b, __m256i c, __m256i d)
{
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
}

__attribute__((target("avx2"))) inline __m256i pairOf(int16_t first, int16_t second)
{
    return _mm256_set1_epi32(int32_t(uint32_t(uint16_t(first)) | uint32_t(uint16_t(second)) << 16));
}

__attribute__((target("avx2"))) inline __m256i load8(const uint8_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The sums of the pixel pairs (0 1), (2 3) ... of sixteen pixels, biased
// and shifted, in order: per-pixel sums come from adding the pair products
// side by side, pair sums from adding those side by side again.
__attribute__((target("avx2"))) inline __m256i pixelSums(__m256i pixels, __m256i coefficients)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_hadd_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi8(pixels, zero), coefficients),
                             _mm256_madd_epi16(_mm256_unpackhi_epi8(pixels, zero), coefficients));
}

__attribute__((target("avx2"))) inline __m256i pairSums8(const uint8_t* p, __m256i coefficients, __m256i bias)
{
    // Lane 0 holds pairs 0 1 4 5, lane 1 pairs 2 3 6 7.
    const __m256i pairs = _mm256_hadd_epi32(pixelSums(load8(p), coefficients), pixelSums(load8(p + 32), coefficients));
    const __m256i ordered = _mm256_permutevar8x32_epi32(pairs, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
    return _mm256_srai_epi32(_mm256_add_epi32(ordered, bias), kShift + 1);
}

__attribute__((target("avx2"))) int lumaRowAvx2(const uint8_t* bgra, uint8_t* y, int count)
{
    const __m256i weights = _mm256_unpacklo_epi32(pairOf(kBY, kGY), pairOf(kRY, 0));
    const __m256i bias = _mm256_set1_epi32(kLumaBias);
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        const uint8_t* p = bgra + size_t(i) * 4;
        store32(y + i, sums8(load8(p), weights, bias), sums8(load8(p + 32), weights, bias),
                sums8(load8(p + 64), weights, bias), sums8(load8(p + 96), weights, bias));
    }
    return i;
}

// Chroma samples from the pixel pairs of a row of `width` pixels; a step of
// 32 samples reads 64 pixels, all within the row.
__attribute__((target("avx2"))) int chromaRowAvx2(const uint8_t* bgra, uint8_t* u, uint8_t* v, int width)
{
    const __m256i uWeights = _mm256_unpacklo_epi32(pairOf(kBU, kGU), pairOf(kRU, 0));
    const __m256i vWeights = _mm256_unpacklo_epi32(pairOf(kBV, kGV), pairOf(kRV, 0));
    const __m256i bias = _mm256_set1_epi32(kChromaPairBias);
    int i = 0;
    for (; 2 * i + 64 <= width; i += 32) {
        const uint8_t* p = bgra + size_t(i) * 8;
        store32(u + i, pairSums8(p, uWeights, bias), pairSums8(p + 64, uWeights, bias),
                pairSums8(p + 128, uWeights, bias), pairSums8(p + 192, uWeights, bias));
        store32(v + i, pairSums8(p, vWeights, bias), pairSums8(p + 64, vWeights, bias),
                pairSums8(p + 128, vWeights, bias), pairSums8(p + 192, vWeights, bias));
    }
    return i;
}

#endif

void lumaRowScalar(const uint8_t* bgra, uint8_t* y, int count)
{
    for (int i = 0; i < count; ++i)
        y[i] = channel(bgra + size_t(i) * 4, kBY, kGY, kRY, kLumaBias);
}

void chromaRowScalar(const uint8_t* bgra, uint8_t* u, uint8_t* v, int width)
{
    for (int i = 0; 2 * i < width; ++i) {
        const uint8_t* p = bgra + size_t(i) * 8;
        // The last pixel of an odd row is its own pair.
        const uint8_t* q = 2 * i + 1 < width ? p + 4 : p;
        u[i] = pairChannel(p, q, kBU, kGU, kRU);
        v[i] = pairChannel(p, q, kBV, kGV, kRV);
    }
}
} // namespace

OvBgraToYuv420::Rows OvBgraToYuv420::best()
{
#if defined(__x86_64__)
    static const Rows rows = __builtin_cpu_supports("avx2") ? Rows::Avx2 : Rows::Sse2;
    return rows;
#else
    return Rows::Scalar;
#endif
}

void OvBgraToYuv420::lumaRow(Rows rows, const uint8_t* bgra, uint8_t* y, int count)
{
    int done = 0;
#if defined(__x86_64__)
    if (rows == Rows::Avx2)
        done = lumaRowAvx2(bgra, y, count);
    else if (rows == Rows::Sse2)
        done = lumaRowSse2(bgra, y, count);
#endif
    lumaRowScalar(bgra + size_t(done) * 4, y + done, count - done);
}

void OvBgraToYuv420::chromaRow(Rows rows, const uint8_t* bgra, uint8_t* u, uint8_t* v, int width)
{
    int done = 0;
#if defined(__x86_64__)
    if (rows == Rows::Avx2)
        done = chromaRowAvx2(bgra, u, v, width);
    else if (rows == Rows::Sse2)
        done = chromaRowSse2(bgra, u, v, width);
#endif
    chromaRowScalar(bgra + size_t(done) * 8, u + done, v + done, width - 2 * done);
}

void OvBgraToYuv420::convert(const uint8_t* bgra, int pitch, int width, int height, uint8_t* const planes[3],
                             const int strides[3])
{
    const Rows rows = best();
    for (int row = 0; row < height; ++row) {
        lumaRow(rows, bgra + ptrdiff_t(row) * pitch, planes[0] + ptrdiff_t(row) * strides[0], width);
        if (row % 2 != 0)
            continue;
        // The block's lower row, the last row itself for an odd height.
        const uint8_t* lower = bgra + ptrdiff_t(std::min(row + 1, height - 1)) * pitch;
        chromaRow(rows, lower, planes[1] + ptrdiff_t(row / 2) * strides[1], planes[2] + ptrdiff_t(row / 2) * strides[2],
                  width);
    }
}

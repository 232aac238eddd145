#pragma once
// The SIMD kernels of D3D9PixelKernels written once over a vector type V that
// each instruction-set translation unit defines (in its own anonymous
// namespace, so every instantiation stays inside the unit built for it).
// Pixels travel in 32-bit lanes; widening unpacks and narrowing packs are
// paired, so the 128-bit lanes of wider vectors keep their pixel order.
// Row ends shorter than a vector go to the scalar reference.
//
// V provides: T, kPixels (32-bit pixels per vector), allOpaque and
// allTransparent (alpha bytes all 255 / all 0), load, store, set32, set16,
// set64, zero, orBits, andBits, addSaturateU16, subSaturateU16,
// shiftRight16<N>,
// add16, sub16, mullo16, mulhi16, mulhiU16, add32, madd16, shiftRight32<N>,
// arithmeticRight32<N>, shiftLeft16<N>, arithmeticRight16<N>, unpackLo8,
// unpackHi8, unpackLo16, unpackHi16, packUnsigned16, packSigned32,
// spreadAlpha16 (word 3 of each pixel to its four words), overBytes (pixels
// blended over pixels as blendOver does, given a helper for the generic
// way: overWords),
// shiftBytesRight8 (each 128-bit lane down by 8 bytes), lumaWords<high>
// (the low or high eight bytes of each lane as words byte x 32 + 16),
// unpackLo32, unpackHi32, storeTexels (four vectors of two texels of four
// words per 128-bit lane, the texels of the low words of the lanes of a
// lerpPlanarRows step, stored in texel order: in AVX2 the second lanes'
// texels go 16 texels on),
// average16 ((a + b + 1) >> 1 of unsigned words), storeLanesInOrder (the
// words of the texels that unpackLo8 / unpackHi8 spread over two vectors,
// stored in texel order), loadBytes (2 x
// kPixels bytes widened to words, in order), storeQuarters (the pixels of
// the first halves of each lane, which unpackLo16 / unpackHi16 wove into two
// vectors: kPixels pixels to dst and, in AVX2, the next lane's to dst + 16),
// blockOrder and kBlockHalf (how a YUV block of 4 x kPixels pixels travels:
// blockOrder reorders its luma bytes and chroma words so that the first half
// of each lane's words holds the pixels storeQuarters stores from dst, the
// second half those it stores from dst + kBlockHalf; identity and 8 where
// storeQuarters interleaves the lanes itself),
// filterTapPixels (kPixels pixels of filterTaps from taps[0 .. kPixels - 1]),
// kPicksByShuffle and pickThirds (the first pixels of pickThirdsPlanar,
// their Y, U and V words in order through the lanes stored converted by the
// YuvWords given; returns how many), bilinearClampedBy (the first pixels of
// bilinearClamped; returns how many: 0 without gathers).
#include "d3d9/D3D9PixelKernels.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

// Source words over destination words (0..255 each), per channel:
// s a + d (255 - a) + 128 stays below 65536, and x 257 >> 16 divides by 255.
template <class V>
struct D3D9OverWords {
    using T = typename V::T;
    static T over(T s, T d)
    {
        const T a = V::spreadAlpha16(s);
        const T t = V::add16(V::add16(V::mullo16(s, a), V::mullo16(d, V::sub16(V::set16(255), a))), V::set16(128));
        return V::mulhiU16(t, V::set16(257));
    }
    // Pixels over pixels through words.
    static T overBytes(T s, T d)
    {
        const T z = V::zero();
        return V::packUnsigned16(over(V::unpackLo8(s, z), V::unpackLo8(d, z)),
                                 over(V::unpackHi8(s, z), V::unpackHi8(d, z)));
    }
};

// The horizontal pass in a 128-bit lane: a tap's texel pair as (left,
// right) words per channel, times the tap's weights, which its last four
// bytes hold in that order.
struct D3D9TapLane {
    static __m128i channelPairs(const uint16_t* row, const D3D9Tap& t)
    {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * size_t(t.index)));
        return _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
    }
    // Four pixels from taps[0..3].
    static __m128i pixels(const uint16_t* row, const D3D9Tap* taps)
    {
        static_assert(sizeof(D3D9Tap) == 8 && offsetof(D3D9Tap, left) == 4 && offsetof(D3D9Tap, right) == 6,
                      "a tap's weights are the high dword of its 8 bytes");
        const __m128i round = _mm_set1_epi32(1 << 14);
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps + 2));
        auto pixel = [&](int k, __m128i weights) {
            return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(channelPairs(row, taps[k]), weights), round), 15);
        };
        const __m128i lo = _mm_packs_epi32(pixel(0, _mm_shuffle_epi32(first, 0x55)),
                                           pixel(1, _mm_shuffle_epi32(first, 0xFF)));
        const __m128i hi = _mm_packs_epi32(pixel(2, _mm_shuffle_epi32(second, 0x55)),
                                           pixel(3, _mm_shuffle_epi32(second, 0xFF)));
        return _mm_packus_epi16(lo, hi);
    }
};

template <class V>
struct D3D9SimdKernels {
    using T = typename V::T;

    static void blendOver(uint32_t* dst, const uint32_t* src, int n)
    {
        int i = 0;
        for (; i + V::kPixels <= n; i += V::kPixels) {
            const T s = V::load(src + i);
            // Whole blocks of opaque pixels are copies, of transparent ones no-ops.
            if (V::allOpaque(s)) {
                V::store(dst + i, s);
                continue;
            }
            if (V::allTransparent(s))
                continue;
            V::store(dst + i, V::overBytes(s, V::load(dst + i)));
        }
        D3D9PixelKernels::scalar().blendOver(dst + i, src + i, n - i);
    }

    static void blendStack(uint32_t* dst, const uint32_t* base, uint32_t baseColour, const D3D9Layer* layers,
                           int count, int n)
    {
        const T z = V::zero(), alphaBits = V::set32(0xFF000000u), colour = V::set32(baseColour);
        int i = 0;
        if (count == 1 && layers[0].opaque) {
            // One opaque layer covers everything below it.
            for (; i + V::kPixels <= n; i += V::kPixels)
                V::store(dst + i, V::orBits(V::load(layers[0].pixels + i), alphaBits));
        } else if (count == 1) {
            // One layer (a frame of one picture): blended in bytes.
            i = base ? oneLayer<false>(dst, base, colour, layers[0].pixels, n) : oneLayer<true>(dst, base, colour,
                                                                                                 layers[0].pixels, n);
        }
        for (; i + V::kPixels <= n; i += V::kPixels) {
            const T b = base ? V::load(base + i) : colour;
            T lo = V::unpackLo8(b, z), hi = V::unpackHi8(b, z);
            for (int k = 0; k < count; ++k) {
                T s = V::load(layers[k].pixels + i);
                if (layers[k].opaque)
                    s = V::orBits(s, alphaBits);
                if (V::allOpaque(s)) {
                    lo = V::unpackLo8(s, z);
                    hi = V::unpackHi8(s, z);
                } else if (!V::allTransparent(s)) {
                    lo = over(V::unpackLo8(s, z), lo);
                    hi = over(V::unpackHi8(s, z), hi);
                }
            }
            V::store(dst + i, V::packUnsigned16(lo, hi));
        }
        if (i == n)
            return;
        // The row's end: the layers from where the vectors stopped.
        D3D9Layer rest[D3D9PixelKernels::kMaxStack];
        for (int k = 0; k < count; ++k)
            rest[k] = {layers[k].pixels + i, layers[k].opaque};
        D3D9PixelKernels::scalar().blendStack(dst + i, base ? base + i : nullptr, baseColour, rest, count, n - i);
    }

    static void copyOpaque(uint32_t* dst, const uint32_t* src, int n)
    {
        const T alphaBits = V::set32(0xFF000000u);
        int i = 0;
        for (; i + V::kPixels <= n; i += V::kPixels)
            V::store(dst + i, V::orBits(V::load(src + i), alphaBits));
        D3D9PixelKernels::scalar().copyOpaque(dst + i, src + i, n - i);
    }

    static void colorMatrix(uint32_t* dst, const uint32_t* src, int n, const D3D9ColorMatrix& m)
    {
        // Lanes hold (B, R) and (G, A) word pairs; one multiply-add per pair
        // and output channel.
        T blueRed[4], greenAlpha[4], offset[4];
        for (int c = 0; c < 4; ++c) {
            blueRed[c] = V::set32(pairOf(m.coefficient[c][0], m.coefficient[c][2]));
            greenAlpha[c] = V::set32(pairOf(m.coefficient[c][1], m.coefficient[c][3]));
            offset[c] = V::set32(uint32_t(m.offset[c]));
        }
        const T lowBytes = V::set32(0x00FF00FFu);
        int i = 0;
        for (; i + V::kPixels <= n; i += V::kPixels) {
            const T p = V::load(src + i);
            const T br = V::andBits(p, lowBytes);
            const T ga = V::andBits(V::template shiftRight32<8>(p), lowBytes);
            T channel[4];
            for (int c = 0; c < 4; ++c)
                channel[c] = V::template arithmeticRight32<D3D9ColorMatrix::kShift>(
                    V::add32(V::add32(V::madd16(br, blueRed[c]), V::madd16(ga, greenAlpha[c])), offset[c]));
            V::store(dst + i, pixelsOf(channel));
        }
        D3D9PixelKernels::scalar().colorMatrix(dst + i, src + i, n - i, m);
    }

    static void yuvPixelsToBgra(uint32_t* dst, const uint32_t* src, int n)
    {
        const int i = yuvPixelsBy(dst, src, n, YuvWords());
        D3D9PixelKernels::scalar().yuvPixelsToBgra(dst + i, src + i, n - i);
    }

    static void yuvPixelsToBgraWith(uint32_t* dst, const uint32_t* src, int n, const D3D9YuvMatrix& m)
    {
        const int i = yuvPixelsBy(dst, src, n, MatrixYuvWords(m));
        D3D9PixelKernels::scalar().yuvPixelsToBgraWith(dst + i, src + i, n - i, m);
    }

    static void halvePlanarRows(uint32_t* dst, const D3D9PlanarRows& rows, int n)
    {
        const int i = halveBy(dst, rows, n, YuvWords());
        D3D9PixelKernels::scalar().halvePlanarRows(dst + i, restOfHalving(rows, i), n - i);
    }

    static void halvePlanarRowsWith(uint32_t* dst, const D3D9PlanarRows& rows, int n, const D3D9YuvMatrix& m)
    {
        const int i = halveBy(dst, rows, n, MatrixYuvWords(m));
        D3D9PixelKernels::scalar().halvePlanarRowsWith(dst + i, restOfHalving(rows, i), n - i, m);
    }

    // 2 x kPixels pixels a step from 4 x kPixels luma texels of each row;
    // returns where the vectors stopped.
    template <class Convert>
    static int halveBy(uint32_t* dst, const D3D9PlanarRows& rows, int n, const Convert& convert)
    {
        constexpr int kStep = 2 * V::kPixels;
        const T lowBytes = V::set16(255), two = V::set16(2);
        auto pairSums = [&](const uint8_t* p) {
            const T x = V::load(p);
            return V::add16(V::andBits(x, lowBytes), V::template shiftRight16<8>(x));
        };
        const uint8_t *ya = rows.y[0], *yb = rows.y[1], *ua = rows.u[0], *ub = rows.u[1], *va = rows.v[0],
                      *vb = rows.v[1];
        int i = 0;
        for (; i + kStep <= n; i += kStep) {
            prefetchAhead(rows, 2 * i, i);
            const T y = V::template shiftRight16<2>(V::add16(V::add16(pairSums(ya + 2 * i), pairSums(yb + 2 * i)), two));
            const T u = V::average16(V::loadBytes(ua + i), V::loadBytes(ub + i));
            const T v = V::average16(V::loadBytes(va + i), V::loadBytes(vb + i));
            convert.storeInOrder(dst + i, y, u, v);
        }
        return i;
    }

    // The rows from output pixel i of a halving on.
    static D3D9PlanarRows restOfHalving(const D3D9PlanarRows& rows, int i)
    {
        return {{rows.y[0] + 2 * i, rows.y[1] + 2 * i}, {rows.u[0] + i, rows.u[1] + i}, {rows.v[0] + i, rows.v[1] + i}};
    }

    static void scaleChannels(uint32_t* dst, const uint32_t* src, int n, const D3D9ChannelScale& m)
    {
        const bool subtracts = (m.subtract[0] | m.subtract[1] | m.subtract[2] | m.subtract[3]) != 0;
        const int done = subtracts ? scaleChannelsWith<true>(dst, src, n, m) : scaleChannelsWith<false>(dst, src, n, m);
        D3D9PixelKernels::scalar().scaleChannels(dst + done, src + done, n - done, m);
    }

    // 4 x kPixels pixels a step: the chroma terms are worked out once per
    // chroma sample and then given to both of its pixels.
    static void planarYuvToBgra(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n)
    {
        constexpr int kStep = 4 * V::kPixels;
        int i = 0;
        for (; i + kStep <= n; i += kStep)
            yuvBlock(dst + i, V::load(y + i), V::loadBytes(u + i / 2), V::loadBytes(v + i / 2));
        D3D9PixelKernels::scalar().planarYuvToBgra(dst + i, y + i, u + i / 2, v + i / 2, n - i);
    }

    static void planarYuvToBgraWith(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n,
                                    const D3D9YuvMatrix& m)
    {
        constexpr int kStep = 4 * V::kPixels;
        const MatrixYuvBlock block(m);
        int i = 0;
        for (; i + kStep <= n; i += kStep)
            block(dst + i, V::load(y + i), V::loadBytes(u + i / 2), V::loadBytes(v + i / 2));
        D3D9PixelKernels::scalar().planarYuvToBgraWith(dst + i, y + i, u + i / 2, v + i / 2, n - i, m);
    }

    static void semiPlanarYuvToBgra(uint32_t* dst, const uint8_t* y, const uint8_t* uv, int n)
    {
        constexpr int kStep = 4 * V::kPixels;
        const T lowBytes = V::set16(255);
        int i = 0;
        for (; i + kStep <= n; i += kStep) {
            const T chroma = V::load(uv + i);
            yuvBlock(dst + i, V::load(y + i), V::andBits(chroma, lowBytes), V::template shiftRight16<8>(chroma));
        }
        D3D9PixelKernels::scalar().semiPlanarYuvToBgra(dst + i, y + i, uv + i, n - i);
    }

    static void lerpRows(uint16_t* out, const uint32_t* a, const uint32_t* b, int weight, int n)
    {
        const T wa = V::set16(int16_t(256 - weight)), wb = V::set16(int16_t(weight)), z = V::zero();
        // a (256 - w) + b w <= 65280, then halved with rounding.
        auto half = [&](T x, T y) { return V::average16(V::add16(V::mullo16(x, wa), V::mullo16(y, wb)), z); };
        int i = 0;
        for (; i + V::kPixels <= n; i += V::kPixels) {
            const T x = V::load(a + i), y = V::load(b + i);
            V::storeLanesInOrder(out + 4 * i, half(V::unpackLo8(x, z), V::unpackLo8(y, z)),
                                 half(V::unpackHi8(x, z), V::unpackHi8(y, z)));
        }
        D3D9PixelKernels::scalar().lerpRows(out + 4 * i, a + i, b + i, weight, n - i);
    }

    // 4 x kPixels luma texels a step; each word of chroma is given to the
    // two texels it covers, then the four words of each texel are woven
    // together.
    static void lerpPlanarRows(uint16_t* out, const D3D9PlanarRows& rows, int weight, int n)
    {
        constexpr int kStep = 4 * V::kPixels;
        const T wa = V::set16(int16_t(256 - weight)), wb = V::set16(int16_t(weight)), z = V::zero();
        const T alpha = V::set16((255 * 256 + 1) >> 1);
        auto lerp = [&](T a, T b) { return V::average16(V::add16(V::mullo16(a, wa), V::mullo16(b, wb)), z); };
        auto texels = [&](uint16_t* dst, T y, T u, T v) {
            const T yu0 = V::unpackLo16(y, u), yu1 = V::unpackHi16(y, u);
            const T va0 = V::unpackLo16(v, alpha), va1 = V::unpackHi16(v, alpha);
            V::storeTexels(dst, V::unpackLo32(yu0, va0), V::unpackHi32(yu0, va0), V::unpackLo32(yu1, va1),
                           V::unpackHi32(yu1, va1));
        };
        int i = 0;
        for (; i + kStep <= n; i += kStep) {
            prefetchAhead(rows, i, i / 2);
            const T ya = V::load(rows.y[0] + i), yb = V::load(rows.y[1] + i);
            const T u = lerp(V::loadBytes(rows.u[0] + i / 2), V::loadBytes(rows.u[1] + i / 2));
            const T v = lerp(V::loadBytes(rows.v[0] + i / 2), V::loadBytes(rows.v[1] + i / 2));
            // The words unpacked from the low eight bytes of each 128-bit
            // lane are the first eight texels of the lane, the high ones the
            // next eight; chroma word k covers texels 2k and 2k + 1.
            texels(out + 4 * i, lerp(V::unpackLo8(ya, z), V::unpackLo8(yb, z)), V::unpackLo16(u, u),
                   V::unpackLo16(v, v));
            texels(out + 4 * (i + 8), lerp(V::unpackHi8(ya, z), V::unpackHi8(yb, z)), V::unpackHi16(u, u),
                   V::unpackHi16(v, v));
        }
        const D3D9PlanarRows rest{{rows.y[0] + i, rows.y[1] + i},
                                  {rows.u[0] + i / 2, rows.u[1] + i / 2},
                                  {rows.v[0] + i / 2, rows.v[1] + i / 2}};
        D3D9PixelKernels::scalar().lerpPlanarRows(out + 4 * i, rest, weight, n - i);
    }

    // kPixels pixels a step, one texel pair and tap a 128-bit lane.
    static void filterTaps(uint32_t* out, const uint16_t* row, const D3D9Tap* taps, int n)
    {
        int i = 0;
        for (; i + V::kPixels <= n; i += V::kPixels)
            V::store(out + i, V::filterTapPixels(row, taps + i));
        D3D9PixelKernels::scalar().filterTaps(out + i, row, taps + i, n - i);
    }

    // Four pixels at a time in 128-bit lanes for every set: the colours are
    // four floats each, so wider vectors would only reorder more.
    static void floatToBgra(uint32_t* dst, const D3D9Color* src, int n)
    {
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
        const __m128 scale = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
        auto pixel = [&](const D3D9Color& c) {
            __m128 f = _mm_loadu_ps(&c.r);
            f = _mm_min_ps(_mm_max_ps(f, zero), one);
            const __m128i rgba = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(f, scale), half));
            return _mm_shuffle_epi32(rgba, _MM_SHUFFLE(3, 0, 1, 2));
        };
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const __m128i lo = _mm_packs_epi32(pixel(src[i]), pixel(src[i + 1]));
            const __m128i hi = _mm_packs_epi32(pixel(src[i + 2]), pixel(src[i + 3]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
        }
        D3D9PixelKernels::scalar().floatToBgra(dst + i, src + i, n - i);
    }

    static void bilinearClamped(uint32_t* out, const D3D9BgraPicture& picture, const int32_t* fx, const int32_t* fy,
                                int n, uint32_t alphaOr)
    {
        const int i = V::bilinearClampedBy(out, picture, fx, fy, n, alphaOr);
        D3D9PixelKernels::scalar().bilinearClamped(out + i, picture, fx + i, fy + i, n - i, alphaOr);
    }

    static void pickThirdsPlanar(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int n)
    {
        const int from = V::pickThirds(dst, y, u, v, phase, n, YuvWords());
        // The rest picked one by one, converted in vectors.
        pickRest(dst, y, u, v, phase, from, n);
        yuvPixelsToBgra(dst + from, dst + from, n - from);
    }

    static void pickThirdsPlanarWith(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase,
                                     int n, const D3D9YuvMatrix& m)
    {
        const int from = V::pickThirds(dst, y, u, v, phase, n, MatrixYuvWords(m));
        pickRest(dst, y, u, v, phase, from, n);
        yuvPixelsToBgraWith(dst + from, dst + from, n - from, m);
    }

    // Pixels from .. n - 1 of pickThirdsPlanar, their blue, green and red
    // bytes holding Y, U and V.
    static void pickRest(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int from,
                         int n)
    {
        for (int i = from; i < n; ++i) {
            const int c = (phase + 3 * i) >> 1;
            dst[i] = 0xFF000000u | uint32_t(v[c]) << 16 | uint32_t(u[c]) << 8 | y[3 * i];
        }
    }

    static constexpr D3D9PixelKernels set(const char* name)
    {
        return {name,           blendOver,           blendStack,     copyOpaque, colorMatrix,     yuvPixelsToBgra,
                scaleChannels,  planarYuvToBgra,     semiPlanarYuvToBgra, lerpRows, lerpPlanarRows, halvePlanarRows,
                filterTaps,     floatToBgra,         pickThirdsPlanar, planarYuvToBgraWith, yuvPixelsToBgraWith,
                halvePlanarRowsWith, pickThirdsPlanarWith, bilinearClamped, V::kPicksByShuffle};
    }

private:
    static T over(T s, T d) { return D3D9OverWords<V>::over(s, d); }

    // Y, U and V words (0..255) of 2 x kPixels pixels to BGRA as colorMatrix
    // does with D3D9ColorMatrix::yuv(), in 16-bit lanes: each coefficient
    // (x 2^11) is split into a multiple of 256 and a rest, and for integers
    // a and t, floor((256 a + t) / 2^11) = (a + (t >> 8)) >> 3. Gives the
    // pixels of the low and the high half of each lane's words.
    struct YuvWords {
        const T centre = V::set16(128), half = V::set16(1024), alpha = V::set16(255);
        const T ub = V::set16(65), vr = V::set16(31), ug = V::set16(-41), vg = V::set16(-166), ug256 = V::set16(-3);

        void operator()(T y, T u, T v, T* low, T* high) const
        {
            const T d = V::sub16(u, centre), e = V::sub16(v, centre);
            // 4161 d = 2048 x 2d + 65 d; 2335 e = 256 x 8e + 31 e;
            // -809 d - 1190 e = 256 (-3d - 4e) - 41 d - 166 e.
            const T b = V::add16(V::add16(y, V::add16(d, d)),
                                 V::template arithmeticRight16<11>(V::add16(V::mullo16(d, ub), half)));
            const T r = V::add16(V::add16(y, e), V::template arithmeticRight16<3>(V::add16(
                                                     e, V::template arithmeticRight16<8>(V::add16(V::mullo16(e, vr), half)))));
            const T gRest = V::add16(V::add16(V::mullo16(d, ug), V::mullo16(e, vg)), half);
            const T g = V::add16(y, V::template arithmeticRight16<3>(
                                        V::add16(V::sub16(V::mullo16(d, ug256), V::template shiftLeft16<2>(e)),
                                                 V::template arithmeticRight16<8>(gRest))));
            weave(b, g, r, low, high);
        }
        // Words of pixels 0 .. 2 kPixels - 1 in order through the lanes.
        void storeInOrder(uint32_t* dst, T y, T u, T v) const
        {
            T low, high;
            (*this)(y, u, v, &low, &high);
            V::storeLanesInOrder(dst, low, high);
        }
    };

    // Blue, green and red words saturated to bytes and woven into pixels of
    // alpha 255: those of the low and the high half of each lane's words.
    static void weave(T b, T g, T r, T* low, T* high)
    {
        const T blueRed = V::packUnsigned16(b, r), greenAlpha = V::packUnsigned16(g, V::set16(255));
        const T blueGreen = V::unpackLo8(blueRed, greenAlpha), redAlpha = V::unpackHi8(blueRed, greenAlpha);
        *low = V::unpackLo16(blueGreen, redAlpha);
        *high = V::unpackHi16(blueGreen, redAlpha);
    }

    // The coefficients of a D3D9YuvMatrix in vectors. Luma words hold Y x
    // 256; chroma words (C - 128) x 256.
    struct MatrixTerms {
        T luma[3], ub, ug, vg, vr, offset[3];
        bool sameLuma;  // one luma factor for all channels (a stretch, brightness): one multiply
        explicit MatrixTerms(const D3D9YuvMatrix& m)
            : ub(V::set16(m.ub)), ug(V::set16(m.ug)), vg(V::set16(m.vg)), vr(V::set16(m.vr)),
              sameLuma(m.luma[0] == m.luma[1] && m.luma[1] == m.luma[2])
        {
            for (int c = 0; c < 3; ++c) {
                luma[c] = V::set16(int16_t(m.luma[c]));
                offset[c] = V::set16(m.offset[c]);
            }
        }
        // The luma terms of blue, green and red.
        void lumaTerms(T yHigh, T* b, T* g, T* r) const
        {
            *b = V::mulhiU16(yHigh, luma[0]);
            *g = sameLuma ? *b : V::mulhiU16(yHigh, luma[1]);
            *r = sameLuma ? *b : V::mulhiU16(yHigh, luma[2]);
        }
        static T centred(T words) { return V::mullo16(V::sub16(words, V::set16(128)), V::set16(256)); }
    };

    // YuvWords' job with a D3D9YuvMatrix; storeInOrder as there.
    struct MatrixYuvWords : MatrixTerms {
        using MatrixTerms::MatrixTerms;
        void operator()(T y, T u, T v, T* low, T* high) const
        {
            const T yHigh = V::template shiftLeft16<8>(y), du = MatrixTerms::centred(u), dv = MatrixTerms::centred(v);
            T yb, yg, yr;
            this->lumaTerms(yHigh, &yb, &yg, &yr);
            const T b = V::add16(V::add16(yb, V::mulhi16(du, this->ub)), this->offset[0]);
            const T g = V::sub16(V::sub16(V::add16(yg, this->offset[1]), V::mulhi16(du, this->ug)),
                                 V::mulhi16(dv, this->vg));
            const T r = V::add16(V::add16(yr, V::mulhi16(dv, this->vr)), this->offset[2]);
            weave(V::template arithmeticRight16<D3D9YuvMatrix::kShift>(b),
                  V::template arithmeticRight16<D3D9YuvMatrix::kShift>(g),
                  V::template arithmeticRight16<D3D9YuvMatrix::kShift>(r), low, high);
        }
        void storeInOrder(uint32_t* dst, T y, T u, T v) const
        {
            T low, high;
            (*this)(y, u, v, &low, &high);
            V::storeLanesInOrder(dst, low, high);
        }
    };

    // yuvBlock with a D3D9YuvMatrix: the chroma terms and offsets per chroma
    // sample, given to both of its pixels.
    struct MatrixYuvBlock : MatrixTerms {
        using MatrixTerms::MatrixTerms;
        void operator()(uint32_t* dst, T y, T u, T v) const
        {
            y = V::blockOrder(y), u = V::blockOrder(u), v = V::blockOrder(v);
            const T du = MatrixTerms::centred(u), dv = MatrixTerms::centred(v);
            const T red = V::add16(V::mulhi16(dv, this->vr), this->offset[2]);
            const T green = V::sub16(V::add16(V::mulhi16(du, this->ug), V::mulhi16(dv, this->vg)), this->offset[1]);
            const T blue = V::add16(V::mulhi16(du, this->ub), this->offset[0]);
            const T z = V::zero();
            half(dst, V::unpackLo8(z, y), V::unpackLo16(red, red), V::unpackLo16(green, green),
                 V::unpackLo16(blue, blue));
            half(dst + V::kBlockHalf, V::unpackHi8(z, y), V::unpackHi16(red, red), V::unpackHi16(green, green),
                 V::unpackHi16(blue, blue));
        }
        void half(uint32_t* dst, T yHigh, T red, T green, T blue) const
        {
            T yb, yg, yr;
            this->lumaTerms(yHigh, &yb, &yg, &yr);
            storeSums(dst, V::add16(yb, blue), V::sub16(yg, green), V::add16(yr, red));
        }
    };

    // Words hold each byte x 256; the four words of a pixel take the four
    // channels' values. Returns where the vectors stopped.
    template <bool kSubtracts>
    static int scaleChannelsWith(uint32_t* dst, const uint32_t* src, int n, const D3D9ChannelScale& m)
    {
        auto perChannel = [](const uint16_t v[4]) {
            return V::set64(uint64_t(v[0]) | uint64_t(v[1]) << 16 | uint64_t(v[2]) << 32 | uint64_t(v[3]) << 48);
        };
        const T scale = perChannel(m.scale), add = perChannel(m.add), subtract = perChannel(m.subtract);
        const T z = V::zero();
        auto half = [&](T x) {
            T t = V::addSaturateU16(V::mulhiU16(x, scale), add);
            if (kSubtracts)
                t = V::subSaturateU16(t, subtract);
            return V::template shiftRight16<D3D9ChannelScale::kShift>(t);
        };
        int i = 0;
        for (; i + V::kPixels <= n; i += V::kPixels) {
            const T p = V::load(src + i);
            V::store(dst + i, V::packUnsigned16(half(V::unpackLo8(z, p)), half(V::unpackHi8(z, p))));
        }
        return i;
    }

    // One layer over a base row or colour; returns where the vectors stopped.
    template <bool kColourBase>
    static int oneLayer(uint32_t* dst, const uint32_t* base, T colour, const uint32_t* pixels, int n)
    {
        int i = 0;
        for (; i + V::kPixels <= n; i += V::kPixels) {
            const T s = V::load(pixels + i);
            const T b = kColourBase ? colour : V::load(base + i);
            V::store(dst + i, V::allOpaque(s) ? s : (V::allTransparent(s) ? b : V::overBytes(s, b)));
        }
        return i;
    }

    // A picture is in memory, not cache, when drawn: the bytes of its rows
    // are asked for about a luma row ahead of luma byte `luma` and chroma
    // byte `chroma`, past the rows' ends into the next rows drawn.
    static void prefetchAhead(const D3D9PlanarRows& rows, int luma, int chroma)
    {
        constexpr int kAhead = 2048;
        auto prefetch = [](const uint8_t* p) { _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0); };
        prefetch(rows.y[0] + luma + kAhead), prefetch(rows.y[1] + luma + kAhead);
        prefetch(rows.u[0] + chroma + kAhead / 2), prefetch(rows.u[1] + chroma + kAhead / 2);
        prefetch(rows.v[0] + chroma + kAhead / 2), prefetch(rows.v[1] + chroma + kAhead / 2);
    }
    static uint32_t pairOf(int16_t low, int16_t high) { return uint32_t(uint16_t(low)) | uint32_t(uint16_t(high)) << 16; }

    // Pixels from the blue, green, red and alpha values in 32-bit lanes,
    // each saturated to 0..255.
    static T pixelsOf(const T channel[4])
    {
        // Bytes B0-3 R0-3 G0-3 A0-3 per lane, then woven into pixels.
        const T bytes = V::packUnsigned16(V::packSigned32(channel[0], channel[2]),
                                          V::packSigned32(channel[1], channel[3]));
        const T pairs = V::unpackLo8(bytes, V::shiftBytesRight8(bytes));
        return V::unpackLo16(pairs, V::shiftBytesRight8(pairs));
    }

    // 4 x kPixels pixels from a vector of Y bytes and words of their U and V.
    static void yuvBlock(uint32_t* dst, T y, T u, T v)
    {
        y = V::blockOrder(y), u = V::blockOrder(u), v = V::blockOrder(v);
        const T k128 = V::set16(128);
        // Chroma x 256 through the multipliers, as storeSums' shifts.
        const T du = V::mullo16(V::sub16(u, k128), V::set16(256));
        const T dv = V::mullo16(V::sub16(v, k128), V::set16(256));
        const T red = V::mulhi16(dv, V::set16(D3D9PixelKernels::kVr));
        const T green = V::add16(V::mulhi16(du, V::set16(D3D9PixelKernels::kUg)),
                                 V::mulhi16(dv, V::set16(D3D9PixelKernels::kVg)));
        const T blue = V::mulhi16(du, V::set16(D3D9PixelKernels::kUb));
        // Words of the first and second eight pixels of each 128-bit lane,
        // each beside the terms of its chroma sample.
        yuvHalf(dst, V::template lumaWords<false>(y), V::unpackLo16(red, red), V::unpackLo16(green, green),
                V::unpackLo16(blue, blue));
        yuvHalf(dst + V::kBlockHalf, V::template lumaWords<true>(y), V::unpackHi16(red, red), V::unpackHi16(green, green),
                V::unpackHi16(blue, blue));
    }

    // yy = Y x 32 + 16 words.
    static void yuvHalf(uint32_t* dst, T yy, T red, T green, T blue)
    {
        storeSums(dst, V::add16(yy, blue), V::sub16(yy, green), V::add16(yy, red));
    }

    // Blue, green and red sums with 5 fractional bits of the pixels of the
    // first halves of each lane (yuvBlock's order), stored as pixels. The
    // high half of x times 2^11 is x >> 5: the conversions keep the shift
    // and shuffle ports busiest, so the multipliers take the shift.
    static void storeSums(uint32_t* dst, T b, T g, T r)
    {
        static_assert(D3D9YuvMatrix::kShift == 5, "yuvToBgra's fixed point");
        T low, high;
        const T by32 = V::set16(1 << (16 - D3D9YuvMatrix::kShift));
        weave(V::mulhi16(b, by32), V::mulhi16(g, by32), V::mulhi16(r, by32), &low, &high);
        V::storeQuarters(dst, low, high);
    }

    // 2 x kPixels YUV pixels a step, their bytes gathered into words;
    // returns where the vectors stopped.
    template <class Convert>
    static int yuvPixelsBy(uint32_t* dst, const uint32_t* src, int n, const Convert& convert)
    {
        const T lowByte = V::set32(0xFFu);
        int i = 0;
        for (; i + 2 * V::kPixels <= n; i += 2 * V::kPixels) {
            const T a = V::load(src + i), b = V::load(src + i + V::kPixels);
            auto channel = [&](T x, T y) { return V::packSigned32(V::andBits(x, lowByte), V::andBits(y, lowByte)); };
            T low, high;
            convert(channel(a, b), channel(V::template shiftRight32<8>(a), V::template shiftRight32<8>(b)),
                    channel(V::template shiftRight32<16>(a), V::template shiftRight32<16>(b)), &low, &high);
            // The packs put pixels k and k + kPixels / 2 of each vector in
            // one lane, so the halves of the lanes hold them in order.
            V::store(dst + i, low);
            V::store(dst + i + V::kPixels, high);
        }
        return i;
    }
};

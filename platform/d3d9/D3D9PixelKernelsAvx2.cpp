// The AVX2 kernel set. This unit alone is built for AVX2 and is only called
// after the processor was found to have it; it uses no inline function of the
// headers it includes, so it emits none that other units could take up.
#include "d3d9/D3D9SimdKernels.h"

#include <immintrin.h>


namespace {

struct Avx2 {
    using T = __m256i;
    static constexpr int kPixels = 8;

    static T load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static void store(void* p, T v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    static T set32(uint32_t x) { return _mm256_set1_epi32(int(x)); }
    static T set16(int16_t x) { return _mm256_set1_epi16(x); }
    static T set64(uint64_t x) { return _mm256_set1_epi64x(int64_t(x)); }
    static T addSaturateU16(T a, T b) { return _mm256_adds_epu16(a, b); }
    static T subSaturateU16(T a, T b) { return _mm256_subs_epu16(a, b); }
    template <int N> static T shiftRight16(T a) { return _mm256_srli_epi16(a, N); }
    static T zero() { return _mm256_setzero_si256(); }
    static T orBits(T a, T b) { return _mm256_or_si256(a, b); }
    static T andBits(T a, T b) { return _mm256_and_si256(a, b); }
    static T add16(T a, T b) { return _mm256_add_epi16(a, b); }
    static T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    static T mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    static T mulhi16(T a, T b) { return _mm256_mulhi_epi16(a, b); }
    static T mulhiU16(T a, T b) { return _mm256_mulhi_epu16(a, b); }
    static T add32(T a, T b) { return _mm256_add_epi32(a, b); }
    static T madd16(T a, T b) { return _mm256_madd_epi16(a, b); }
    template <int N> static T shiftRight32(T a) { return _mm256_srli_epi32(a, N); }
    template <int N> static T arithmeticRight32(T a) { return _mm256_srai_epi32(a, N); }
    template <int N> static T shiftLeft16(T a) { return _mm256_slli_epi16(a, N); }
    template <int N> static T arithmeticRight16(T a) { return _mm256_srai_epi16(a, N); }
    static T unpackLo8(T a, T b) { return _mm256_unpacklo_epi8(a, b); }
    static T unpackHi8(T a, T b) { return _mm256_unpackhi_epi8(a, b); }
    static T unpackLo16(T a, T b) { return _mm256_unpacklo_epi16(a, b); }
    static T unpackHi16(T a, T b) { return _mm256_unpackhi_epi16(a, b); }
    static T unpackLo32(T a, T b) { return _mm256_unpacklo_epi32(a, b); }
    static T unpackHi32(T a, T b) { return _mm256_unpackhi_epi32(a, b); }
    static T packUnsigned16(T a, T b) { return _mm256_packus_epi16(a, b); }
    static T packSigned32(T a, T b) { return _mm256_packs_epi32(a, b); }
    static bool allOpaque(T a) { return _mm256_testc_si256(a, _mm256_set1_epi32(int(0xFF000000u))); }
    static bool allTransparent(T a) { return _mm256_testz_si256(a, _mm256_set1_epi32(int(0xFF000000u))); }
    static T spreadAlpha16(T a)
    {
        const T alphaWords = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                                              6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
        return _mm256_shuffle_epi8(a, alphaWords);
    }
    static T shiftBytesRight8(T a) { return _mm256_srli_si256(a, 8); }
    static T loadBytes(const uint8_t* p)
    {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    static T average16(T a, T b) { return _mm256_avg_epu16(a, b); }
    // The lanes hold texels 0-1 | 4-5 and 2-3 | 6-7.
    static void storeLanesInOrder(void* dst, T first, T second)
    {
        store(dst, _mm256_permute2x128_si256(first, second, 0x20));
        store(static_cast<uint8_t*>(dst) + 32, _mm256_permute2x128_si256(first, second, 0x31));
    }
    // Pairs (Y, 1) times (32, 16) in one multiply-add.
    template <bool High> static T lumaWords(T y)
    {
        const T one = _mm256_set1_epi8(1);
        const T pairs = High ? _mm256_unpackhi_epi8(y, one) : _mm256_unpacklo_epi8(y, one);
        return _mm256_maddubs_epi16(pairs, _mm256_set1_epi16(16 << 8 | 32));
    }
    // One multiply-add of unsigned weights (a, 255 - a) and signed pairs
    // (s - 128, d - 128) per channel gives s a + d (255 - a) - 32640
    // without saturating; the rest is as in the generic way.
    static T overBytes(T s, T d)
    {
        const T bias = _mm256_set1_epi8(char(0x80));
        const T sb = _mm256_xor_si256(s, bias), db = _mm256_xor_si256(d, bias);
        const T alphaBytes = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7,
                                              7, 11, 11, 11, 11, 15, 15, 15, 15);
        const T a = _mm256_shuffle_epi8(s, alphaBytes);
        const T ia = _mm256_xor_si256(a, _mm256_set1_epi8(char(0xFF)));
        const T lift = _mm256_set1_epi16(short(32640 + 128)), k257 = _mm256_set1_epi16(257);
        const T lo = _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, ia), _mm256_unpacklo_epi8(sb, db)), lift);
        const T hi = _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, ia), _mm256_unpackhi_epi8(sb, db)), lift);
        return _mm256_packus_epi16(_mm256_mulhi_epu16(lo, k257), _mm256_mulhi_epu16(hi, k257));
    }
    // The lanes hold texels 0-1 | 16-17, 2-3 | 18-19, 4-5 | 20-21 and 6-7 | 22-23.
    static void storeTexels(uint16_t* dst, T t01, T t23, T t45, T t67)
    {
        store(dst, _mm256_permute2x128_si256(t01, t23, 0x20));
        store(dst + 16, _mm256_permute2x128_si256(t45, t67, 0x20));
        store(dst + 64, _mm256_permute2x128_si256(t01, t23, 0x31));
        store(dst + 80, _mm256_permute2x128_si256(t45, t67, 0x31));
    }
    static constexpr bool kPicksByShuffle = true;
    // 16 pixels a step: luma bytes 3i from the three 16-byte thirds of 48,
    // chroma bytes (phase + 3i) / 2 from two overlapping loads of 16.
    template <class Convert>
    static int pickThirds(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int n,
                          const Convert& convert)
    {
        const __m128i luma0 = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
        const __m128i luma1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
        const __m128i luma2 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
        alignas(16) int8_t low[16], high[16];
        for (int j = 0; j < 16; ++j) {
            const int c = (phase + 3 * j) >> 1;
            low[j] = int8_t(c < 16 ? c : -1);
            high[j] = int8_t(c < 16 ? -1 : c - 8);
        }
        const __m128i chroma0 = _mm_load_si128(reinterpret_cast<const __m128i*>(low));
        const __m128i chroma1 = _mm_load_si128(reinterpret_cast<const __m128i*>(high));
        auto at = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        auto chroma = [&](const uint8_t* p) {
            return _mm_or_si128(_mm_shuffle_epi8(at(p), chroma0), _mm_shuffle_epi8(at(p + 8), chroma1));
        };
        int i = 0;
        // Loads reach luma byte 3i + 47 and chroma byte 3i / 2 + 23: a
        // 17th pixel keeps them inside what the run reads.
        for (; i + 17 <= n; i += 16) {
            const uint8_t* luma = y + 3 * i;
            const int c = 3 * i / 2;
            _mm_prefetch(reinterpret_cast<const char*>(luma + 2048), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(u + c + 1024), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(v + c + 1024), _MM_HINT_T0);
            const __m128i yy = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(at(luma), luma0),
                                                         _mm_shuffle_epi8(at(luma + 16), luma1)),
                                            _mm_shuffle_epi8(at(luma + 32), luma2));
            convert.storeInOrder(dst + i, _mm256_cvtepu8_epi16(yy), _mm256_cvtepu8_epi16(chroma(u + c)),
                                 _mm256_cvtepu8_epi16(chroma(v + c)));
        }
        return i;
    }
    static __m128i texelPair(const uint16_t* row, const D3D9Tap& t)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * size_t(t.index)));
    }
    // Pixels k and k + 4 side by side in the two lanes, so that the packs
    // leave pixels 0-3 | 4-7 in order.
    static T filterTapPixels(const uint16_t* row, const D3D9Tap* taps)
    {
        const T round = _mm256_set1_epi32(1 << 14);
        const T first = load(taps), second = load(taps + 4);
        const T taps0145 = _mm256_permute2x128_si256(first, second, 0x20);
        const T taps2367 = _mm256_permute2x128_si256(first, second, 0x31);
        auto pixels = [&](int k, T weights) {
            const T texels = _mm256_inserti128_si256(_mm256_castsi128_si256(texelPair(row, taps[k])),
                                                     texelPair(row, taps[k + 4]), 1);
            const T pairs = _mm256_unpacklo_epi16(texels, _mm256_srli_si256(texels, 8));
            return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(pairs, weights), round), 15);
        };
        const T lo = _mm256_packs_epi32(pixels(0, _mm256_shuffle_epi32(taps0145, 0x55)),
                                        pixels(1, _mm256_shuffle_epi32(taps0145, 0xFF)));
        const T hi = _mm256_packs_epi32(pixels(2, _mm256_shuffle_epi32(taps2367, 0x55)),
                                        pixels(3, _mm256_shuffle_epi32(taps2367, 0xFF)));
        return _mm256_packus_epi16(lo, hi);
    }
    // Eight samples a step, their four texels gathered; each channel's
    // weighted sum of the four in 32-bit lanes (the weights' products are
    // the two rows' blend exactly). A run's last samples take a masked step:
    // runs of a few pixels (the triangles of a mesh) are the common case.
    static int bilinearClampedBy(uint32_t* out, const D3D9BgraPicture& picture, const int32_t* fx,
                                 const int32_t* fy, int n, uint32_t alphaOr)
    {
        const T zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1), low8 = _mm256_set1_epi32(255);
        const T k256 = _mm256_set1_epi32(256), half = _mm256_set1_epi32(32768), alpha = set32(alphaOr);
        const T lastX = _mm256_set1_epi32(picture.lastX), lastY = _mm256_set1_epi32(picture.lastY);
        const T pitch = _mm256_set1_epi32(picture.pitch);
        const T lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const int* bits = reinterpret_cast<const int*>(picture.bits);
        auto clamped = [&](T v, T last) { return _mm256_min_epi32(_mm256_max_epi32(v, zero), last); };
        for (int i = 0; i < n; i += 8) {
            // Lanes past the run's end are masked off: they load, gather
            // and store nothing.
            const T live = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
            const T x = _mm256_maskload_epi32(fx + i, live), y = _mm256_maskload_epi32(fy + i, live);
            const T x0 = _mm256_srai_epi32(x, 8), y0 = _mm256_srai_epi32(y, 8);
            const T xa = _mm256_slli_epi32(clamped(x0, lastX), 2);
            const T xb = _mm256_slli_epi32(clamped(_mm256_add_epi32(x0, one), lastX), 2);
            const T rowA = _mm256_mullo_epi32(clamped(y0, lastY), pitch);
            const T rowB = _mm256_mullo_epi32(clamped(_mm256_add_epi32(y0, one), lastY), pitch);
            auto texels = [&](T offsets) {
                return _mm256_or_si256(_mm256_mask_i32gather_epi32(zero, bits, offsets, live, 1), alpha);
            };
            const T c00 = texels(_mm256_add_epi32(rowA, xa)), c10 = texels(_mm256_add_epi32(rowA, xb));
            const T c01 = texels(_mm256_add_epi32(rowB, xa)), c11 = texels(_mm256_add_epi32(rowB, xb));
            const T ax = _mm256_and_si256(x, low8), ay = _mm256_and_si256(y, low8);
            const T iax = _mm256_sub_epi32(k256, ax), iay = _mm256_sub_epi32(k256, ay);
            const T w00 = _mm256_mullo_epi32(iax, iay), w10 = _mm256_mullo_epi32(ax, iay);
            const T w01 = _mm256_mullo_epi32(iax, ay), w11 = _mm256_mullo_epi32(ax, ay);
            T pixels = zero;
            for (int shift = 0; shift < 32; shift += 8) {
                auto channel = [&](T c, T w) {
                    return _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(c, shift), low8), w);
                };
                const T sum = _mm256_add_epi32(_mm256_add_epi32(channel(c00, w00), channel(c10, w10)),
                                               _mm256_add_epi32(channel(c01, w01), channel(c11, w11)));
                const T value = _mm256_srli_epi32(_mm256_add_epi32(sum, half), 16);
                pixels = _mm256_or_si256(pixels, _mm256_sll_epi32(value, _mm_cvtsi32_si128(shift)));
            }
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), live, pixels);
        }
        return n;
    }
    static T blockOrder(T a) { return a; }
    static constexpr int kBlockHalf = 8;
    // The lanes of the two vectors hold pixels 0-3 | 16-19 and 4-7 | 20-23.
    static void storeQuarters(uint32_t* dst, T first, T second)
    {
        store(dst, _mm256_permute2x128_si256(first, second, 0x20));
        store(dst + 16, _mm256_permute2x128_si256(first, second, 0x31));
    }
};

// The same with streaming stores (destinations 32-byte aligned).
struct Avx2Streaming : Avx2 {
    static void storeQuarters(uint32_t* dst, T first, T second)
    {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(dst), _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + 16), _mm256_permute2x128_si256(first, second, 0x31));
    }
    static void storeLanesInOrder(void* dst, T first, T second)
    {
        auto* line = static_cast<__m256i*>(dst);
        _mm256_stream_si256(line, _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_stream_si256(line + 1, _mm256_permute2x128_si256(first, second, 0x31));
    }
};

// The streamed kernels: streaming stores need a 32-byte aligned start, and
// from one every store stays aligned (a conversion block stores 128 bytes, a
// halving or picking step 64; a pick converts the rest from a step's end).
// A row that starts unaligned takes the ordinary stores. No fence here: the
// caller fences once after all the rows it streamed, before it tells another
// thread they are there. `run` is called with the kernels to use.
template <typename Run>
void streamedWhereAligned(const uint32_t* dst, Run run)
{
    if ((reinterpret_cast<uintptr_t>(dst) & 31) != 0)
        run(D3D9SimdKernels<Avx2>());
    else
        run(D3D9SimdKernels<Avx2Streaming>());
}

void planarYuvToBgraStreamed(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n)
{
    streamedWhereAligned(dst, [&](auto k) { k.planarYuvToBgra(dst, y, u, v, n); });
}

void planarYuvToBgraWithStreamed(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n,
                                 const D3D9YuvMatrix& m)
{
    streamedWhereAligned(dst, [&](auto k) { k.planarYuvToBgraWith(dst, y, u, v, n, m); });
}

void halvePlanarRowsStreamed(uint32_t* dst, const D3D9PlanarRows& rows, int n)
{
    streamedWhereAligned(dst, [&](auto k) { k.halvePlanarRows(dst, rows, n); });
}

void halvePlanarRowsWithStreamed(uint32_t* dst, const D3D9PlanarRows& rows, int n, const D3D9YuvMatrix& m)
{
    streamedWhereAligned(dst, [&](auto k) { k.halvePlanarRowsWith(dst, rows, n, m); });
}

void pickThirdsPlanarStreamed(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase, int n)
{
    streamedWhereAligned(dst, [&](auto k) { k.pickThirdsPlanar(dst, y, u, v, phase, n); });
}

void pickThirdsPlanarWithStreamed(uint32_t* dst, const uint8_t* y, const uint8_t* u, const uint8_t* v, int phase,
                                  int n, const D3D9YuvMatrix& m)
{
    streamedWhereAligned(dst, [&](auto k) { k.pickThirdsPlanarWith(dst, y, u, v, phase, n, m); });
}

constexpr D3D9PixelKernels withStreaming(D3D9PixelKernels set)
{
    set.pickThirdsPlanarStreamed = pickThirdsPlanarStreamed;
    set.pickThirdsPlanarWithStreamed = pickThirdsPlanarWithStreamed;
    set.planarYuvToBgraStreamed = planarYuvToBgraStreamed;
    set.planarYuvToBgraWithStreamed = planarYuvToBgraWithStreamed;
    set.halvePlanarRowsStreamed = halvePlanarRowsStreamed;
    set.halvePlanarRowsWithStreamed = halvePlanarRowsWithStreamed;
    return set;
}

}

namespace D3D9PixelKernelsAvx2 {
extern const D3D9PixelKernels kSet = withStreaming(D3D9SimdKernels<Avx2>::set("avx2"));
}

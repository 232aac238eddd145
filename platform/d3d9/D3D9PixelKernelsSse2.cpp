// The SSE2 kernel set: every x86-64 processor has it.
#include "d3d9/D3D9SimdKernels.h"

#include <emmintrin.h>


namespace {

struct Sse2 {
    using T = __m128i;
    static constexpr int kPixels = 4;

    static T load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    static void store(void* p, T v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    static T set32(uint32_t x) { return _mm_set1_epi32(int(x)); }
    static T set16(int16_t x) { return _mm_set1_epi16(x); }
    static T set64(uint64_t x) { return _mm_set1_epi64x(int64_t(x)); }
    static T addSaturateU16(T a, T b) { return _mm_adds_epu16(a, b); }
    static T subSaturateU16(T a, T b) { return _mm_subs_epu16(a, b); }
    template <int N> static T shiftRight16(T a) { return _mm_srli_epi16(a, N); }
    static T zero() { return _mm_setzero_si128(); }
    static T orBits(T a, T b) { return _mm_or_si128(a, b); }
    static T andBits(T a, T b) { return _mm_and_si128(a, b); }
    static T add16(T a, T b) { return _mm_add_epi16(a, b); }
    static T sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    static T mullo16(T a, T b) { return _mm_mullo_epi16(a, b); }
    static T mulhi16(T a, T b) { return _mm_mulhi_epi16(a, b); }
    static T mulhiU16(T a, T b) { return _mm_mulhi_epu16(a, b); }
    static T add32(T a, T b) { return _mm_add_epi32(a, b); }
    static T madd16(T a, T b) { return _mm_madd_epi16(a, b); }
    template <int N> static T shiftRight32(T a) { return _mm_srli_epi32(a, N); }
    template <int N> static T arithmeticRight32(T a) { return _mm_srai_epi32(a, N); }
    template <int N> static T shiftLeft16(T a) { return _mm_slli_epi16(a, N); }
    template <int N> static T arithmeticRight16(T a) { return _mm_srai_epi16(a, N); }
    static T unpackLo8(T a, T b) { return _mm_unpacklo_epi8(a, b); }
    static T unpackHi8(T a, T b) { return _mm_unpackhi_epi8(a, b); }
    static T unpackLo16(T a, T b) { return _mm_unpacklo_epi16(a, b); }
    static T unpackHi16(T a, T b) { return _mm_unpackhi_epi16(a, b); }
    static T unpackLo32(T a, T b) { return _mm_unpacklo_epi32(a, b); }
    static T unpackHi32(T a, T b) { return _mm_unpackhi_epi32(a, b); }
    static T packUnsigned16(T a, T b) { return _mm_packus_epi16(a, b); }
    static T packSigned32(T a, T b) { return _mm_packs_epi32(a, b); }
    static bool allOpaque(T a)
    {
        const T ones = _mm_cmpeq_epi32(a, a);
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, _mm_srli_epi32(ones, 8)), ones)) == 0xFFFF;
    }
    static bool allTransparent(T a)
    {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(a, 24), zero())) == 0xFFFF;
    }
    static T spreadAlpha16(T a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
    static T shiftBytesRight8(T a) { return _mm_srli_si128(a, 8); }
    static T loadBytes(const uint8_t* p)
    {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero());
    }
    template <bool High> static T lumaWords(T y)
    {
        const T words = High ? _mm_unpackhi_epi8(y, zero()) : _mm_unpacklo_epi8(y, zero());
        return _mm_add_epi16(_mm_slli_epi16(words, 5), _mm_set1_epi16(16));
    }
    static T average16(T a, T b) { return _mm_avg_epu16(a, b); }
    static void storeLanesInOrder(void* dst, T first, T second)
    {
        store(dst, first);
        store(static_cast<uint8_t*>(dst) + 16, second);
    }
    static T overBytes(T s, T d) { return D3D9OverWords<Sse2>::overBytes(s, d); }
    static void storeTexels(uint16_t* dst, T t01, T t23, T t45, T t67)
    {
        store(dst, t01);
        store(dst + 8, t23);
        store(dst + 16, t45);
        store(dst + 24, t67);
    }
    // SSE2 has no byte shuffle: the texels are picked one by one.
    static constexpr bool kPicksByShuffle = false;
    template <class Convert>
    static int pickThirds(uint32_t*, const uint8_t*, const uint8_t*, const uint8_t*, int, int, const Convert&)
    {
        return 0;
    }
    static T filterTapPixels(const uint16_t* row, const D3D9Tap* taps) { return D3D9TapLane::pixels(row, taps); }
    // SSE2 has no gathers: the samples are taken one by one.
    static int bilinearClampedBy(uint32_t*, const D3D9BgraPicture&, const int32_t*, const int32_t*, int, uint32_t)
    {
        return 0;
    }
    static T blockOrder(T a) { return a; }
    static constexpr int kBlockHalf = 8;
    static void storeQuarters(uint32_t* dst, T first, T second)
    {
        store(dst, first);
        store(dst + 4, second);
    }
};

}

namespace D3D9PixelKernelsSse2 {
extern const D3D9PixelKernels kSet = D3D9SimdKernels<Sse2>::set("sse2");
}

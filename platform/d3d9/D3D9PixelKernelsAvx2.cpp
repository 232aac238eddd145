// The AVX2 kernel set. This unit alone is built for AVX2 and is only called
// after the processor was found to have it; it includes no header whose
// inline functions it could emit for other units.
#include "d3d9/D3D9SimdKernels.h"

#include <immintrin.h>

#include <cstring>

namespace {

struct Avx2 {
    using T = __m256i;
    static constexpr int kPixels = 8;
    static constexpr int kAllBytes = -1;

    static T load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static void store(void* p, T v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    static T set32(uint32_t x) { return _mm256_set1_epi32(int(x)); }
    static T set16(int16_t x) { return _mm256_set1_epi16(x); }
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
    static T packUnsigned16(T a, T b) { return _mm256_packus_epi16(a, b); }
    static T packSigned32(T a, T b) { return _mm256_packs_epi32(a, b); }
    static T equal32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    static int moveMask8(T a) { return _mm256_movemask_epi8(a); }
    static T spreadAlpha16(T a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xFF), 0xFF); }
    static T shiftBytesRight8(T a) { return _mm256_srli_si256(a, 8); }
    static T evenWordPairs(T a)
    {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, _MM_SHUFFLE(2, 2, 0, 0)), _MM_SHUFFLE(2, 2, 0, 0));
    }
    static T oddWordPairs(T a)
    {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    }
    static T loadBytes(const uint8_t* p)
    {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    static T loadBytesTwice(const uint8_t* p)
    {
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        return _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(b, b));
    }
    // The 128-bit lanes of the two halves hold pixels 0-3 | 8-11 and 4-7 | 12-15.
    static void storeInterleaved(uint32_t* dst, T first, T second)
    {
        store(dst, _mm256_permute2x128_si256(first, second, 0x20));
        store(dst + 8, _mm256_permute2x128_si256(first, second, 0x31));
    }
};

}

namespace D3D9PixelKernelsAvx2 {
extern const D3D9PixelKernels kSet = D3D9SimdKernels<Avx2>::set("avx2");
}

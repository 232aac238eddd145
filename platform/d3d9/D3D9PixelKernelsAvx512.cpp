// The kernels that gain from 512-bit vectors (AVX-512 F and BW): the video
// conversions and colour steps of every uploaded frame, the 2:1 and filtered
// reductions and the blends of every drawn one. This
// unit alone is built for AVX-512 and is only called after the processor was
// found to have it; the other kernels of its set are the AVX2 ones.
#include "d3d9/D3D9SimdKernels.h"

#include <immintrin.h>


namespace {

struct Avx512 {
    using T = __m512i;
    static constexpr int kPixels = 16;
    static constexpr int kBlockHalf = 32;

    static T load(const void* p) { return _mm512_loadu_si512(p); }
    static void store(void* p, T v) { _mm512_storeu_si512(p, v); }
    static T set32(uint32_t x) { return _mm512_set1_epi32(int(x)); }
    static T set16(int16_t x) { return _mm512_set1_epi16(x); }
    static T zero() { return _mm512_setzero_si512(); }
    static T orBits(T a, T b) { return _mm512_or_si512(a, b); }
    static T andBits(T a, T b) { return _mm512_and_si512(a, b); }
    static T add16(T a, T b) { return _mm512_add_epi16(a, b); }
    static T sub16(T a, T b) { return _mm512_sub_epi16(a, b); }
    static T mullo16(T a, T b) { return _mm512_mullo_epi16(a, b); }
    static T mulhi16(T a, T b) { return _mm512_mulhi_epi16(a, b); }
    static T mulhiU16(T a, T b) { return _mm512_mulhi_epu16(a, b); }
    template <int N> static T shiftRight16(T a) { return _mm512_srli_epi16(a, N); }
    template <int N> static T shiftLeft16(T a) { return _mm512_slli_epi16(a, N); }
    template <int N> static T arithmeticRight16(T a) { return _mm512_srai_epi16(a, N); }
    static T unpackLo8(T a, T b) { return _mm512_unpacklo_epi8(a, b); }
    static T unpackHi8(T a, T b) { return _mm512_unpackhi_epi8(a, b); }
    static T unpackLo16(T a, T b) { return _mm512_unpacklo_epi16(a, b); }
    static T unpackHi16(T a, T b) { return _mm512_unpackhi_epi16(a, b); }
    static T packUnsigned16(T a, T b) { return _mm512_packus_epi16(a, b); }
    static T packSigned32(T a, T b) { return _mm512_packs_epi32(a, b); }
    static T set64(uint64_t x) { return _mm512_set1_epi64(int64_t(x)); }
    static T addSaturateU16(T a, T b) { return _mm512_adds_epu16(a, b); }
    static T subSaturateU16(T a, T b) { return _mm512_subs_epu16(a, b); }
    static T average16(T a, T b) { return _mm512_avg_epu16(a, b); }
    static T add32(T a, T b) { return _mm512_add_epi32(a, b); }
    static T madd16(T a, T b) { return _mm512_madd_epi16(a, b); }
    template <int N> static T shiftRight32(T a) { return _mm512_maskz_srli_epi32(0xFFFF, a, N); }
    template <int N> static T arithmeticRight32(T a) { return _mm512_maskz_srai_epi32(0xFFFF, a, N); }
    static T shiftBytesRight8(T a) { return _mm512_bsrli_epi128(a, 8); }
    static bool allOpaque(T a) { return _mm512_cmplt_epu32_mask(a, set32(0xFF000000u)) == 0; }
    static bool allTransparent(T a) { return _mm512_test_epi32_mask(a, set32(0xFF000000u)) == 0; }
    // A 128-bit pattern in every lane. The zero-masking forms with every
    // lane kept (here, in the dword shifts and in blockOrder) are the plain
    // ones; GCC 12 takes the plain forms' undefined pass-through operand for
    // an uninitialised read.
    static T everyLane(__m128i x) { return _mm512_maskz_broadcast_i32x4(0xFFFF, x); }
    static T spreadAlpha16(T a)
    {
        return _mm512_shuffle_epi8(a, everyLane(_mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15)));
    }
    static T loadBytes(const uint8_t* p)
    {
        return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    }
    // Pairs (Y, 1) times (32, 16) in one multiply-add.
    template <bool High> static T lumaWords(T y)
    {
        const T one = _mm512_set1_epi8(1);
        const T pairs = High ? _mm512_unpackhi_epi8(y, one) : _mm512_unpacklo_epi8(y, one);
        return _mm512_maddubs_epi16(pairs, _mm512_set1_epi16(16 << 8 | 32));
    }
    // One multiply-add of unsigned weights (a, 255 - a) and signed pairs
    // (s - 128, d - 128) per channel, as in the AVX2 set.
    static T overBytes(T s, T d)
    {
        const T bias = _mm512_set1_epi8(char(0x80));
        const T sb = _mm512_xor_si512(s, bias), db = _mm512_xor_si512(d, bias);
        const T a = _mm512_shuffle_epi8(s, everyLane(_mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15,
                                                                    15, 15)));
        const T ia = _mm512_xor_si512(a, _mm512_set1_epi8(char(0xFF)));
        const T lift = _mm512_set1_epi16(short(32640 + 128)), k257 = _mm512_set1_epi16(257);
        const T lo = _mm512_add_epi16(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(a, ia), _mm512_unpacklo_epi8(sb, db)),
                                      lift);
        const T hi = _mm512_add_epi16(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(a, ia), _mm512_unpackhi_epi8(sb, db)),
                                      lift);
        return _mm512_packus_epi16(_mm512_mulhi_epu16(lo, k257), _mm512_mulhi_epu16(hi, k257));
    }
    // Lane k takes dwords k, 4 + k, 8 + k and 12 + k: each lane's first
    // eight luma bytes are then pixels 4k..4k+3 and 16+4k..16+4k+3, and so
    // its first woven pixels are the k-th four of the block's first sixteen.
    static T blockOrder(T a)
    {
        return _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7,
                                                                        11, 15), a);
    }
    // The lanes hold texels 0-1 | 4-5 | 8-9 | 12-13 and 2-3 | 6-7 | 10-11 |
    // 14-15 (or the pixels of a YUV step in the same pattern): the lanes of
    // the two vectors are stored alternately.
    static void storeLanesInOrder(void* dst, T first, T second)
    {
        const T front = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11), back = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
        store(dst, _mm512_permutex2var_epi64(first, front, second));
        store(static_cast<uint8_t*>(dst) + 64, _mm512_permutex2var_epi64(first, back, second));
    }
    // After blockOrder the pixels are in order already.
    static void storeQuarters(uint32_t* dst, T first, T second)
    {
        store(dst, first);
        store(dst + 16, second);
    }
};

using Kernels = D3D9SimdKernels<Avx512>;

}

namespace D3D9PixelKernelsAvx512 {
// Built for AVX-512 like the rest of this unit: called only once the
// processor was found to have it.
void widen(D3D9PixelKernels* set)
{
    set->name = "avx512";
    set->blendOver = Kernels::blendOver;
    set->blendStack = Kernels::blendStack;
    set->copyOpaque = Kernels::copyOpaque;
    set->planarYuvToBgra = Kernels::planarYuvToBgra;
    set->planarYuvToBgraWith = Kernels::planarYuvToBgraWith;
    set->semiPlanarYuvToBgra = Kernels::semiPlanarYuvToBgra;
    set->colorMatrix = Kernels::colorMatrix;
    set->scaleChannels = Kernels::scaleChannels;
    set->yuvPixelsToBgra = Kernels::yuvPixelsToBgra;
    set->yuvPixelsToBgraWith = Kernels::yuvPixelsToBgraWith;
    set->halvePlanarRows = Kernels::halvePlanarRows;
    set->halvePlanarRowsWith = Kernels::halvePlanarRowsWith;
    set->lerpRows = Kernels::lerpRows;
}
}

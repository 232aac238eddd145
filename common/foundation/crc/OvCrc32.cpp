#include "crc/OvCrc32.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#include <wmmintrin.h>
#define OV_CRC_CLMUL 1
#endif

namespace {

// zlib's running value over more bytes, in pieces its length type holds.
quint32 zlibCrc(quint32 crc, const unsigned char *bytes, qint64 length)
{
    while (length > 0) {
        const uInt piece = uInt(std::min<qint64>(length, INT_MAX));
        crc = quint32(::crc32(crc, bytes, piece));
        bytes += piece;
        length -= piece;
    }
    return crc;
}

#ifdef OV_CRC_CLMUL
// The folding of Intel's "Fast CRC Computation for Generic Polynomials Using
// PCLMULQDQ": constants x^k mod P for the reflected polynomial, a final
// Barrett reduction to 32 bits.
__attribute__((target("pclmul"))) inline __m128i fold(__m128i value, __m128i constants, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(value, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(value, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The raw (not inverted) register after `length` bytes, a multiple of 16 and
// at least 64.
__attribute__((target("pclmul"))) quint32 foldedCrc(quint32 crc, const unsigned char *p, qint64 length)
{
    const __m128i by64 = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);
    const __m128i by16 = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
    const __m128i to32 = _mm_set_epi64x(0, 0x163cd6124LL);
    const __m128i barrett = _mm_set_epi64x(0x1f7011641LL, 0x1db710641LL);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    const auto load = [](const unsigned char *q) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(q)); };
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x1 = load(p + 16), x2 = load(p + 32), x3 = load(p + 48);
    for (p += 64, length -= 64; length >= 64; p += 64, length -= 64) {
        x0 = fold(x0, by64, load(p));
        x1 = fold(x1, by64, load(p + 16));
        x2 = fold(x2, by64, load(p + 32));
        x3 = fold(x3, by64, load(p + 48));
    }
    x0 = fold(fold(fold(x0, by16, x1), by16, x2), by16, x3);
    for (; length >= 16; p += 16, length -= 16)
        x0 = fold(x0, by16, load(p));
    // 128 bits to 64, to 32, then the reduction.
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 8), _mm_clmulepi64_si128(by16, x0, 0x01));
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 4), _mm_clmulepi64_si128(_mm_and_si128(x0, low32), to32, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x0, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return quint32(_mm_cvtsi128_si32(_mm_srli_si128(_mm_xor_si128(x0, t), 4)));
}

// Read at static initialisation, which may come before libgcc's own
// start-up code has filled in the processor's features.
const bool kHasClmul = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") != 0;
}();
#endif

} // namespace

quint32 OvCrc32::of(const char *bytes, qint64 length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    quint32 crc = quint32(::crc32(0L, Z_NULL, 0));
    if (length <= 0)
        return crc;
#ifdef OV_CRC_CLMUL
    if (kHasClmul && length >= 64) {
        const qint64 body = length & ~qint64(15);
        crc = ~foldedCrc(~crc, p, body);
        p += body;
        length -= body;
    }
#endif
    return zlibCrc(crc, p, length);
}

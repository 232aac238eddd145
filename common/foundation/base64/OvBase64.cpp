#include "base64/OvBase64.h"

#include "memory/OvHugePages.h"

#include <array>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define OV_BASE64_SSSE3 1
#endif

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr quint8 kInvalid = 0xFF;

constexpr std::array<quint8, 256> decodeTable()
{
    std::array<quint8, 256> table{};
    for (auto &v : table)
        v = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[quint8(kAlphabet[i])] = quint8(i);
    return table;
}

constexpr std::array<quint8, 256> kDecode = decodeTable();

// The two characters of every 12 bits, so a triple takes two look-ups and
// two 4-byte stores instead of four of each.
using CharPair = std::array<char16_t, 2>;

constexpr std::array<CharPair, 4096> pairTable()
{
    std::array<CharPair, 4096> table{};
    for (int i = 0; i < 4096; ++i)
        table[i] = {char16_t(kAlphabet[i >> 6]), char16_t(kAlphabet[i & 63])};
    return table;
}

constexpr std::array<CharPair, 4096> kPairs = pairTable();

using BytePair = std::array<char, 2>;

constexpr std::array<BytePair, 4096> bytePairTable()
{
    std::array<BytePair, 4096> table{};
    for (int i = 0; i < 4096; ++i)
        table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return table;
}

constexpr std::array<BytePair, 4096> kBytePairs = bytePairTable();
static_assert(sizeof(CharPair) == 2 * sizeof(QChar), "a pair fills two characters");
// QChar is one UTF-16 unit with no state beside it, so its bytes may be written directly.
static_assert(std::is_trivially_copyable_v<QChar>, "characters are copied as bytes");

QChar *putQuad(QChar *out, quint32 triple)
{
    std::memcpy(static_cast<void *>(out), kPairs[(triple >> 12) & 4095].data(), sizeof(CharPair));
    std::memcpy(static_cast<void *>(out + 2), kPairs[triple & 4095].data(), sizeof(CharPair));
    return out + 4;
}

char *putQuad(char *out, quint32 triple)
{
    std::memcpy(out, kBytePairs[(triple >> 12) & 4095].data(), sizeof(BytePair));
    std::memcpy(out + 2, kBytePairs[triple & 4095].data(), sizeof(BytePair));
    return out + 4;
}

#ifdef OV_BASE64_SSSE3
// Four triples at a time (Wojciech Muła's SSSE3 encoding): the twelve bytes
// are spread to sixteen 6-bit indices, which a shuffle of offsets turns into
// the alphabet's sixteen characters. Each load reads sixteen bytes, so the
// loops stop two triples short of the end and return how many they wrote.
__attribute__((target("ssse3"))) inline __m128i charsOfTriples(const unsigned char *in)
{
    const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
    const __m128i offsets = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                          '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in)), spread);
    const __m128i high = _mm_mulhi_epu16(_mm_and_si128(v, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
    const __m128i low = _mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
    const __m128i indices = _mm_or_si128(high, low);
    // Which offset: 13 for A-Z, 0 for a-z, 1 to 10 for the digits, 11 for '+', 12 for '/'.
    __m128i range = _mm_subs_epu8(indices, _mm_set1_epi8(51));
    range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), indices), _mm_set1_epi8(13)));
    return _mm_add_epi8(_mm_shuffle_epi8(offsets, range), indices);
}

// Into 8-bit text.
__attribute__((target("ssse3"))) qint64 putTriplesSsse3(char *&out, const unsigned char *in, qint64 count)
{
    qint64 done = 0;
    for (; done + 6 <= count; done += 4, out += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), charsOfTriples(in + 3 * done));
    return done;
}

// Widened to two vectors of UTF-16.
__attribute__((target("ssse3"))) qint64 putTriplesSsse3(QChar *&out, const unsigned char *in, qint64 count)
{
    const __m128i zero = _mm_setzero_si128();
    auto *o = reinterpret_cast<__m128i *>(out);
    qint64 done = 0;
    for (; done + 6 <= count; done += 4, o += 2) {
        const __m128i chars = charsOfTriples(in + 3 * done);
        _mm_storeu_si128(o, _mm_unpacklo_epi8(chars, zero));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi8(chars, zero));
    }
    out = reinterpret_cast<QChar *>(o);
    return done;
}

// Sixteen characters of 8-bit text to twelve bytes at a time, while at least
// two quads follow (the store writes sixteen bytes). Each character is told
// valid by its two nibbles and moved to its value by an offset its high
// nibble picks ('/' apart); the values are then packed as the table loop
// packs them. -1 when a character is not of the alphabet (padding included).
__attribute__((target("ssse3"))) qint64 takeQuadsSsse3(unsigned char *&out, const unsigned char *&in, qint64 quads)
{
    const __m128i validLow = _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                           0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i validHigh = _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                            0x10, 0x10, 0x10, 0x10);
    const __m128i offsets = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i nibble = _mm_set1_epi8(0x0f);
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    qint64 done = 0;
    for (; done + 6 <= quads; done += 4, in += 16, out += 12) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        const __m128i high = _mm_and_si128(_mm_srli_epi32(chars, 4), nibble);
        const __m128i low = _mm_and_si128(chars, nibble);
        const __m128i invalid = _mm_and_si128(_mm_shuffle_epi8(validLow, low), _mm_shuffle_epi8(validHigh, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(invalid, _mm_setzero_si128())) != 0xFFFF)
            return -1;
        const __m128i slash = _mm_cmpeq_epi8(chars, _mm_set1_epi8('/'));
        const __m128i values = _mm_add_epi8(chars, _mm_shuffle_epi8(offsets, _mm_add_epi8(slash, high)));
        const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
        const __m128i triples = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_shuffle_epi8(triples, order));
    }
    return done;
}

// Read at static initialisation, which may come before libgcc's own
// start-up code has filled in the processor's features.
const bool kHasSsse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
#endif

// The quads of `count` whole triples, through a local pointer: stores into
// the text cannot then alias the encoder's own position. The table loop is
// the reference and writes what the vector loop leaves.
template <class Char>
Char *putTriples(Char *out, const unsigned char *in, qint64 count)
{
#ifdef OV_BASE64_SSSE3
    if (kHasSsse3) {
        const qint64 done = putTriplesSsse3(out, in, count);
        in += 3 * done;
        count -= done;
    }
#endif
    for (const unsigned char *end = in + 3 * count; in < end; in += 3)
        out = putQuad(out, quint32(in[0]) << 16 | quint32(in[1]) << 8 | in[2]);
    return out;
}


quint32 valueOf(QChar c)
{
    const ushort u = c.unicode();
    return u < 256 ? kDecode[u] : kInvalid;
}

} // namespace

OvBase64::Encoder::Encoder(qint64 totalBytes)
{
    m_text.resize(int((totalBytes + 2) / 3 * 4));
    m_out = m_text.data();
    // A stream of megabytes is twice that in characters, all fresh memory.
    OvHugePages::offer(m_out, size_t(m_text.size()) * sizeof(QChar));
}

void OvBase64::Encoder::append(const char *bytes, qint64 size)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    // Complete a triple begun by the previous piece.
    while (m_carried > 0 && m_carried < 3 && size > 0) {
        if (m_carried == 2) {
            m_out = putQuad(m_out, quint32(m_carry[0]) << 16 | quint32(m_carry[1]) << 8 | *in);
            m_carried = 0;
        } else {
            m_carry[m_carried++] = *in;
        }
        ++in;
        --size;
    }
    const qint64 whole = size / 3 * 3;
    m_out = putTriples(m_out, in, whole / 3);
    for (qint64 i = whole; i < size; ++i)
        m_carry[m_carried++] = in[i];
}

QString OvBase64::Encoder::finish()
{
    if (m_carried == 1) {
        m_out = putQuad(m_out, quint32(m_carry[0]) << 16);
        m_out[-2] = m_out[-1] = QLatin1Char('=');
    } else if (m_carried == 2) {
        m_out = putQuad(m_out, quint32(m_carry[0]) << 16 | quint32(m_carry[1]) << 8);
        m_out[-1] = QLatin1Char('=');
    }
    m_carried = 0;
    m_text.truncate(int(m_out - m_text.constData()));
    return std::move(m_text);
}

QString OvBase64::encode(const QByteArray &bytes)
{
    Encoder encoder(bytes.size());
    encoder.append(bytes.constData(), bytes.size());
    return encoder.finish();
}

bool OvBase64::decodeStrict(const QString &text, QByteArray *bytes)
{
    const int size = text.size();
    if (size % 4 != 0)
        return false;
    int padding = 0;
    if (size > 0 && text.at(size - 1) == QLatin1Char('='))
        padding = text.at(size - 2) == QLatin1Char('=') ? 2 : 1;
    QByteArray out(size / 4 * 3 - padding, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    const QChar *in = text.constData();
    const int quads = size / 4 - (padding ? 1 : 0);
    for (int q = 0; q < quads; ++q, in += 4) {
        const quint32 a = valueOf(in[0]), b = valueOf(in[1]), c = valueOf(in[2]), d = valueOf(in[3]);
        if ((a | b | c | d) & 0x80u)
            return false;
        const quint32 triple = a << 18 | b << 12 | c << 6 | d;
        *o++ = uchar(triple >> 16);
        *o++ = uchar(triple >> 8);
        *o++ = uchar(triple);
    }
    if (padding) {
        const quint32 a = valueOf(in[0]), b = valueOf(in[1]);
        const quint32 c = padding == 1 ? valueOf(in[2]) : 0;
        if ((a | b | c) & 0x80u)
            return false;
        const quint32 triple = a << 18 | b << 12 | c << 6;
        *o++ = uchar(triple >> 16);
        if (padding == 1)
            *o++ = uchar(triple >> 8);
    }
    *bytes = out;
    return true;
}

QByteArray OvBase64::decode(const QString &text)
{
    QByteArray bytes;
    if (decodeStrict(text, &bytes))
        return bytes;
    return QByteArray::fromBase64(text.toLatin1());
}

void OvBase64::appendEncoded(const char *bytes, qint64 size, QByteArray *text)
{
    const int before = text->size();
    text->resize(before + int((size + 2) / 3 * 4));
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    char *out = putTriples(text->data() + before, in, size / 3);
    const qint64 rest = size % 3;
    if (rest == 0)
        return;
    const unsigned char *tail = in + size - rest;
    out = putQuad(out, quint32(tail[0]) << 16 | (rest == 2 ? quint32(tail[1]) << 8 : 0u));
    out[-1] = '=';
    if (rest == 1)
        out[-2] = '=';
}

bool OvBase64::decodeStrictPadded(const char *text, qint64 size, QByteArray *bytes)
{
    if (size % 4 != 0)
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(text);
    int padding = 0;
    if (size > 0 && in[size - 1] == '=')
        padding = in[size - 2] == '=' ? 2 : 1;
    QByteArray out(int(size / 4 * 3 - padding), Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    const qint64 quads = size / 4 - (padding ? 1 : 0);
    qint64 q = 0;
#ifdef OV_BASE64_SSSE3
    if (kHasSsse3) {
        q = takeQuadsSsse3(o, in, quads);
        if (q < 0)
            return false;
    }
#endif
    for (; q < quads; ++q, in += 4) {
        const quint32 a = kDecode[in[0]], b = kDecode[in[1]], c = kDecode[in[2]], d = kDecode[in[3]];
        if ((a | b | c | d) & 0x80u)
            return false;
        const quint32 triple = a << 18 | b << 12 | c << 6 | d;
        o[0] = uchar(triple >> 16);
        o[1] = uchar(triple >> 8);
        o[2] = uchar(triple);
        o += 3;
    }
    if (padding) {
        const quint32 a = kDecode[in[0]], b = kDecode[in[1]];
        const quint32 c = padding == 1 ? kDecode[in[2]] : 0;
        if ((a | b | c) & 0x80u)
            return false;
        const quint32 triple = a << 18 | b << 12 | c << 6;
        *o++ = uchar(triple >> 16);
        if (padding == 1)
            *o++ = uchar(triple >> 8);
    }
    *bytes = std::move(out);
    return true;
}

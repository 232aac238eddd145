#include "base64/OvBase64.h"

#include <array>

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
}

void OvBase64::Encoder::putQuad(quint32 triple)
{
    m_out[0] = QLatin1Char(kAlphabet[(triple >> 18) & 63]);
    m_out[1] = QLatin1Char(kAlphabet[(triple >> 12) & 63]);
    m_out[2] = QLatin1Char(kAlphabet[(triple >> 6) & 63]);
    m_out[3] = QLatin1Char(kAlphabet[triple & 63]);
    m_out += 4;
}

void OvBase64::Encoder::append(const char *bytes, qint64 size)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    // Complete a triple begun by the previous piece.
    while (m_carried > 0 && m_carried < 3 && size > 0) {
        if (m_carried == 2) {
            putQuad(quint32(m_carry[0]) << 16 | quint32(m_carry[1]) << 8 | *in);
            m_carried = 0;
        } else {
            m_carry[m_carried++] = *in;
        }
        ++in;
        --size;
    }
    const qint64 whole = size / 3 * 3;
    for (qint64 i = 0; i < whole; i += 3)
        putQuad(quint32(in[i]) << 16 | quint32(in[i + 1]) << 8 | in[i + 2]);
    for (qint64 i = whole; i < size; ++i)
        m_carry[m_carried++] = in[i];
}

QString OvBase64::Encoder::finish()
{
    if (m_carried == 1) {
        putQuad(quint32(m_carry[0]) << 16);
        m_out[-2] = m_out[-1] = QLatin1Char('=');
    } else if (m_carried == 2) {
        putQuad(quint32(m_carry[0]) << 16 | quint32(m_carry[1]) << 8);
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

#include "datapack/OvStreamValueBytes.h"

#include <QtEndian>

#include <cstring>

OvStreamValueBytes::OvStreamValueBytes(OvVariantStreamReader &reader) : m_reader(reader) {}

bool OvStreamValueBytes::take(int size, char *into)
{
    if (m_reader.stream().readRawData(into, size) != size)
        return m_reader.fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
    m_bytes.append(into, size);
    return true;
}

template <typename T>
bool OvStreamValueBytes::number(T &value)
{
    char raw[sizeof(T)];
    if (!take(int(sizeof(T)), raw))
        return false;
    value = m_reader.stream().byteOrder() == QDataStream::BigEndian ? qFromBigEndian<T>(raw)
                                                                    : qFromLittleEndian<T>(raw);
    return true;
}

bool OvStreamValueBytes::u8(quint8 &value)
{
    return number(value);
}

bool OvStreamValueBytes::i16(qint16 &value)
{
    return number(value);
}

bool OvStreamValueBytes::u16(quint16 &value)
{
    return number(value);
}

bool OvStreamValueBytes::i32(qint32 &value)
{
    return number(value);
}

bool OvStreamValueBytes::u32(quint32 &value)
{
    return number(value);
}

bool OvStreamValueBytes::real(double &value)
{
    if (m_reader.stream().floatingPointPrecision() == QDataStream::SinglePrecision) {
        quint32 bits = 0;
        if (!number(bits))
            return false;
        float single;
        std::memcpy(&single, &bits, sizeof single);
        value = single;
        return true;
    }
    quint64 bits = 0;
    if (!number(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool OvStreamValueBytes::bigEndian32(quint32 &value)
{
    char raw[4];
    if (!take(4, raw))
        return false;
    value = qFromBigEndian<quint32>(raw);
    return true;
}

bool OvStreamValueBytes::skip(qint64 size)
{
    if (!m_reader.fitsInData(size))
        return false;
    constexpr qint64 Block = qint64(1) << 20;
    while (size > 0) {
        const int block = int(qMin(size, Block));
        const int at = m_bytes.size();
        m_bytes.resize(at + block);
        if (m_reader.stream().readRawData(m_bytes.data() + at, block) != block) {
            m_bytes.resize(at);
            return m_reader.fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
        }
        size -= block;
    }
    return true;
}

bool OvStreamValueBytes::count(quint32 &value, int itemBytes, quint32 max)
{
    if (!u32(value))
        return false;
    if (value > max)
        return m_reader.fail(QStringLiteral("a count of %1 is more than %2").arg(value).arg(max));
    const qint64 left = m_reader.bytesLeft();
    if (left >= 0 && qint64(value) * itemBytes > left)
        return m_reader.fail(QStringLiteral("a count of %1 is more than the data holds").arg(value),
                             QDataStream::ReadPastEnd);
    return m_reader.takeEntries(value);
}

#include "datapack/OvDataPackRecordWriter.h"

#include <QMetaType>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint32 RecordNullTextLength = 0xFFFFFFFFu;

} // namespace

QString OvDataPackRecordWriter::defaultName()
{
    return QStringLiteral("unkown");
}

OvDataPackRecordWriter::OvDataPackRecordWriter(int expectedBytes)
{
    m_bytes.resize(qMax(expectedBytes, 64));
}

QByteArray OvDataPackRecordWriter::take()
{
    m_bytes.resize(m_size);
    m_size = 0;
    return std::move(m_bytes);
}

char *OvDataPackRecordWriter::room(int count)
{
    // The bytes grow in doublings; each field then writes through a cursor
    // instead of asking the array for room of its own.
    if (m_size + count > m_bytes.size())
        m_bytes.resize(qMax(m_bytes.size() * 2, m_size + count));
    char *at = m_bytes.data() + m_size;
    m_size += count;
    return at;
}

void OvDataPackRecordWriter::u8(quint8 value)
{
    *room(1) = char(value);
}

void OvDataPackRecordWriter::u32(quint32 value)
{
    qToBigEndian(value, room(4));
}

void OvDataPackRecordWriter::u64(quint64 value)
{
    qToBigEndian(value, room(8));
}

void OvDataPackRecordWriter::text(const QString &text)
{
    if (text.isNull()) {
        u32(RecordNullTextLength);
        return;
    }
    const int units = text.size();
    u32(quint32(units) * 2);
    qToBigEndian<quint16>(text.utf16(), units, room(units * 2));
}

OvDataPackRecordWriter::Key::Key(const QString &name)
{
    OvDataPackRecordWriter writer(4 + name.size() * 2);
    writer.text(name);
    encoded = writer.take();
}

void OvDataPackRecordWriter::valueHeader(const Key &key, int type)
{
    std::memcpy(room(key.encoded.size()), key.encoded.constData(), size_t(key.encoded.size()));
    u32(quint32(type));
    // A variant made from a value is never the null variant, whatever the
    // value; the stream writes the variant's flag.
    u8(0);
}

void OvDataPackRecordWriter::beginNode(int valueCount)
{
    u64(quint64(valueCount));
}

void OvDataPackRecordWriter::value(const Key &key, const QString &value)
{
    valueHeader(key, QMetaType::QString);
    text(value);
}

void OvDataPackRecordWriter::value(const Key &key, int number)
{
    valueHeader(key, QMetaType::Int);
    u32(quint32(number));
}

void OvDataPackRecordWriter::value(const Key &key, bool truth)
{
    valueHeader(key, QMetaType::Bool);
    u8(truth ? 1 : 0);
}

void OvDataPackRecordWriter::value(const Key &key, const QStringList &texts)
{
    valueHeader(key, QMetaType::QStringList);
    u32(quint32(texts.size()));
    for (const QString &item : texts)
        text(item);
}

void OvDataPackRecordWriter::beginChildren(int childCount)
{
    u64(0);
    u32(quint32(childCount));
}

void OvDataPackRecordWriter::endNode(const QString &name)
{
    text(name);
}

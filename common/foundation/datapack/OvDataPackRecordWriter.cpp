#include "datapack/OvDataPackRecordWriter.h"

#include "datapack/OvBigEndianUnits.h"

#include <QMetaType>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint32 RecordNullTextLength = 0xFFFFFFFFu;

// A key's bytes (a length and a few units, at least 4 bytes) copied in
// words, the last one overlapping the one before: a key is a few dozen
// bytes, for which a call into memcpy costs more than the copy.
void copyKey(char *to, const char *from, int size)
{
    if (size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
        return;
    }
    quint64 word;
    for (int at = 0; at + 8 < size; at += 8) {
        std::memcpy(&word, from + at, 8);
        std::memcpy(to + at, &word, 8);
    }
    std::memcpy(&word, from + size - 8, 8);
    std::memcpy(to + size - 8, &word, 8);
}

} // namespace

QString OvDataPackRecordWriter::defaultName()
{
    return QStringLiteral("unkown");
}

OvDataPackRecordWriter::OvDataPackRecordWriter(int expectedBytes)
{
    m_bytes.resize(qMax(expectedBytes, 64));
    m_base = m_bytes.data();
    m_capacity = m_bytes.size();
}

QByteArray OvDataPackRecordWriter::take()
{
    m_bytes.resize(m_size);
    m_size = m_capacity = 0;
    m_base = nullptr;
    return std::move(m_bytes);
}

void OvDataPackRecordWriter::append(const QByteArray &bytes)
{
    std::memcpy(room(bytes.size()), bytes.constData(), size_t(bytes.size()));
}

void OvDataPackRecordWriter::grow(int count)
{
    m_bytes.resize(qMax(m_capacity * 2, m_size + count));
    m_base = m_bytes.data();
    m_capacity = m_bytes.size();
}

inline void OvDataPackRecordWriter::u8(quint8 value)
{
    *room(1) = char(value);
}

inline void OvDataPackRecordWriter::u32(quint32 value)
{
    qToBigEndian(value, room(4));
}

inline void OvDataPackRecordWriter::u64(quint64 value)
{
    qToBigEndian(value, room(8));
}

inline void OvDataPackRecordWriter::text(const QString &text)
{
    if (text.isNull()) {
        u32(RecordNullTextLength);
        return;
    }
    const int units = text.size();
    u32(quint32(units) * 2);
    OvBigEndianUnits::swap(text.constData(), units, room(units * 2));
}

OvDataPackRecordWriter::Key::Key(const QString &name)
{
    OvDataPackRecordWriter writer(4 + name.size() * 2);
    writer.text(name);
    encoded = writer.take();
}

inline void OvDataPackRecordWriter::valueHeader(const Key &key, int type)
{
    const int keyBytes = key.encoded.size();
    char *at = room(keyBytes + 5);
    copyKey(at, key.encoded.constData(), keyBytes);
    qToBigEndian(quint32(type), at + keyBytes);
    // A variant made from a value is never the null variant, whatever the
    // value; the stream writes the variant's flag.
    at[keyBytes + 4] = 0;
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

int OvDataPackRecordWriter::beginUncountedChildren()
{
    u64(0);
    const int at = m_size;
    u32(0);
    return at;
}

void OvDataPackRecordWriter::setChildCount(int at, int childCount)
{
    qToBigEndian(quint32(childCount), m_base + at);
}

void OvDataPackRecordWriter::endNode(const QString &name)
{
    text(name);
}

#pragma once
// Data-stream bytes written out by hand, field by field, big-endian, for
// tests that need records Qt's writer would never produce.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

class RecordBytes
{
public:
    RecordBytes &u8(quint8 v) { return raw(&v, 1); }
    RecordBytes &i16(qint16 v) { return be(v); }
    RecordBytes &u16(quint16 v) { return be(v); }
    RecordBytes &u32(quint32 v) { return be(v); }
    RecordBytes &i32(qint32 v) { return be(v); }
    RecordBytes &u64(quint64 v) { return be(v); }
    RecordBytes &i64(qint64 v) { return be(v); }
    RecordBytes &f64(double v)
    {
        quint64 bits;
        memcpy(&bits, &v, 8);
        return be(bits);
    }
    RecordBytes &text(const QString &s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            be(quint16(c.unicode()));
        return *this;
    }
    // A type name as Qt writes it: length with the terminating zero, then the bytes.
    RecordBytes &typeName(const char *name)
    {
        const int size = int(strlen(name)) + 1;
        return u32(quint32(size)).raw(name, size);
    }
    // A byte array as Qt writes one: length, then the bytes.
    RecordBytes &byteArray(const QByteArray &b) { return u32(quint32(b.size())).raw(b.constData(), b.size()); }
    RecordBytes &append(const QByteArray &b) { return raw(b.constData(), b.size()); }
    // A value header: type id and null flag.
    RecordBytes &variant(quint32 type, bool isNull = false) { return u32(type).u8(isNull ? 1 : 0); }
    QByteArray bytes() const { return m_bytes; }

private:
    template <typename T>
    RecordBytes &be(T v)
    {
        const T big = qToBigEndian(v);
        return raw(&big, sizeof big);
    }
    RecordBytes &raw(const void *data, int size)
    {
        m_bytes.append(static_cast<const char *>(data), size);
        return *this;
    }
    QByteArray m_bytes;
};

// A record of one pack named "n" whose only value, under the key "v", is
// the given value bytes (header and data).
inline QByteArray oneValueRecord(const QByteArray &value)
{
    return RecordBytes().u64(1).text(QStringLiteral("v")).append(value).u64(0).u32(0).text(QStringLiteral("n")).bytes();
}

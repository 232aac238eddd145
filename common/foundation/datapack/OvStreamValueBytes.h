#pragma once
// Reads the byte form of one value from a data stream field by field, checks
// it as it goes and keeps every byte, so that Qt's own reader can then be
// handed exactly the bytes that passed. Fields are decoded in the stream's
// byte order and floating-point precision, as Qt wrote them.
#include "datapack/OvVariantStreamReader.h"

#include <QByteArray>

class OvStreamValueBytes
{
public:
    explicit OvStreamValueBytes(OvVariantStreamReader &reader);

    bool u8(quint8 &value);
    bool i16(qint16 &value);
    bool u16(quint16 &value);
    bool i32(qint32 &value);
    bool u32(quint32 &value);
    // A floating-point field: 8 bytes, or 4 when the stream writes single precision.
    bool real(double &value);
    // A 32-bit number in network order whatever the stream's (inside PNG files).
    bool bigEndian32(quint32 &value);
    // Keeps `size` bytes without looking at them, a block at a time.
    bool skip(qint64 size);
    // A count of items of at least `itemBytes` bytes each: at most `max`,
    // never more than the data can hold, taken from the read's entries.
    bool count(quint32 &value, int itemBytes, quint32 max);
    bool fail(const QString &reason) { return m_reader.fail(reason); }

    OvVariantStreamReader &reader() { return m_reader; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    bool take(int size, char *into);
    template <typename T>
    bool number(T &value);

    OvVariantStreamReader &m_reader;
    QByteArray m_bytes;
};

#pragma once
// Writing and reading one record of a stream link: a data stream at the
// links' version with the record's kind first. The reader matches only a
// record of the expected kind and stays sound only while every field read
// was there.
#include "envelope/OvRecordEnvelope.h"

#include <QByteArray>
#include <QDataStream>

class OvStreamRecordWriter
{
public:
    explicit OvStreamRecordWriter(qint32 kind) : stream(&bytes, QIODevice::WriteOnly)
    {
        stream.setVersion(OvRecordEnvelope::streamVersion);
        stream << kind;
    }
    QByteArray bytes;
    QDataStream stream;
};

class OvStreamRecordReader
{
public:
    OvStreamRecordReader(const QByteArray &record, qint32 expected) : stream(record)
    {
        stream.setVersion(OvRecordEnvelope::streamVersion);
        qint32 kind = -1;
        stream >> kind;
        matches = stream.status() == QDataStream::Ok && kind == expected;
    }
    bool sound() const { return matches && stream.status() == QDataStream::Ok; }
    // The kind of a record; false when not even that is there.
    static bool kindOf(const QByteArray &record, qint32 &kind)
    {
        QDataStream stream(record);
        stream.setVersion(OvRecordEnvelope::streamVersion);
        stream >> kind;
        return stream.status() == QDataStream::Ok;
    }

    QDataStream stream;
    bool matches = false;
};

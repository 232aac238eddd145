#include "network/link/OvChannelRecords.h"

#include "datapack/OvVariantStreamReader.h"
#include "envelope/OvRecordEnvelope.h"

#include <QDataStream>

namespace {

class RecordWriter
{
public:
    explicit RecordWriter(qint32 kind) : stream(&bytes, QIODevice::WriteOnly)
    {
        stream.setVersion(OvRecordEnvelope::streamVersion);
        stream << kind;
    }
    QByteArray bytes;
    QDataStream stream;
};

// A reader past the kind, when the record is of the expected kind.
class RecordReader
{
public:
    RecordReader(const QByteArray &record, qint32 expected) : stream(record)
    {
        stream.setVersion(OvRecordEnvelope::streamVersion);
        qint32 kind = -1;
        stream >> kind;
        matches = stream.status() == QDataStream::Ok && kind == expected;
    }
    bool sound() const { return matches && stream.status() == QDataStream::Ok; }
    QDataStream stream;
    bool matches = false;
};

} // namespace

QByteArray OvChannelRecords::write(const Command &command)
{
    RecordWriter writer(CommandKind);
    writer.stream << command.type << command.payload;
    return writer.bytes;
}

QByteArray OvChannelRecords::write(const Request &request)
{
    RecordWriter writer(RequestKind);
    writer.stream << request.sequence << request.type << request.payload << request.poll << request.waitMs
                  << request.sentAt;
    return writer.bytes;
}

QByteArray OvChannelRecords::write(const Reply &reply)
{
    RecordWriter writer(ReplyKind);
    writer.stream << reply.sequence << reply.result << reply.sentAt << reply.text;
    return writer.bytes;
}

bool OvChannelRecords::kindOf(const QByteArray &record, qint32 &kind)
{
    QDataStream stream(record);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream >> kind;
    return stream.status() == QDataStream::Ok;
}

bool OvChannelRecords::read(const QByteArray &record, Command &out)
{
    RecordReader reader(record, CommandKind);
    Command read;
    reader.stream >> read.type >> read.payload;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

bool OvChannelRecords::read(const QByteArray &record, Request &out)
{
    RecordReader reader(record, RequestKind);
    Request read;
    reader.stream >> read.sequence >> read.type >> read.payload >> read.poll >> read.waitMs >> read.sentAt;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

bool OvChannelRecords::read(const QByteArray &record, Reply &out)
{
    RecordReader reader(record, ReplyKind);
    Reply read;
    reader.stream >> read.sequence;
    // The result is a peer's value: its counts are not trusted for memory.
    if (reader.sound())
        OvVariantStreamReader(reader.stream).readVariant(read.result);
    reader.stream >> read.sentAt >> read.text;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

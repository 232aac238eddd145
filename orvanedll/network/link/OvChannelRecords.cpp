#include "network/link/OvChannelRecords.h"

#include "datapack/OvVariantStreamReader.h"
#include "envelope/OvStreamRecord.h"

#include <QDataStream>


QByteArray OvChannelRecords::write(const Command &command)
{
    OvStreamRecordWriter writer(CommandKind);
    writer.stream << command.type << command.payload;
    return writer.bytes;
}

QByteArray OvChannelRecords::write(const Request &request)
{
    OvStreamRecordWriter writer(RequestKind);
    writer.stream << request.sequence << request.type << request.payload << request.poll << request.waitMs
                  << request.sentAt;
    return writer.bytes;
}

QByteArray OvChannelRecords::write(const Reply &reply)
{
    OvStreamRecordWriter writer(ReplyKind);
    writer.stream << reply.sequence << reply.result << reply.sentAt << reply.text;
    return writer.bytes;
}

bool OvChannelRecords::kindOf(const QByteArray &record, qint32 &kind)
{
    return OvStreamRecordReader::kindOf(record, kind);
}

bool OvChannelRecords::read(const QByteArray &record, Command &out)
{
    OvStreamRecordReader reader(record, CommandKind);
    Command read;
    reader.stream >> read.type >> read.payload;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

bool OvChannelRecords::read(const QByteArray &record, Request &out)
{
    OvStreamRecordReader reader(record, RequestKind);
    Request read;
    reader.stream >> read.sequence >> read.type >> read.payload >> read.poll >> read.waitMs >> read.sentAt;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

bool OvChannelRecords::read(const QByteArray &record, Reply &out)
{
    OvStreamRecordReader reader(record, ReplyKind);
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

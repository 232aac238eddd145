#include "remote/daemonlink/OvDaemonLinkRecords.h"

#include "base64/OvBase64.h"
#include "datapack/OvVariantStreamReader.h"
#include "envelope/OvStreamRecord.h"

#include <QtEndian>

namespace OvDaemonLib {

namespace {

// Kind, type and the payload's length, as the data stream writes them.
constexpr int commandHeadBytes = 12;
// The length the stream gives a null byte array.
constexpr quint32 nullBytesLength = 0xFFFFFFFFu;

} // namespace

QByteArray OvDaemonLinkRecords::envelopeOf(qint32 type, const QByteArray &payload)
{
    char head[commandHeadBytes];
    qToBigEndian(quint32(CommandKind), head);
    qToBigEndian(quint32(type), head + 4);
    qToBigEndian(payload.isNull() ? nullBytesLength : quint32(payload.size()), head + 8);
    QByteArray envelope;
    envelope.reserve(commandHeadBytes / 3 * 4 + int((payload.size() + 2) / 3 * 4) + 2);
    OvBase64::appendEncoded(head, commandHeadBytes, &envelope);
    OvBase64::appendEncoded(payload.constData(), payload.size(), &envelope);
    envelope.append("<<", 2);
    return envelope;
}

bool OvDaemonLinkRecords::readInPlace(const QByteArray &record, Command &out)
{
    if (record.size() < commandHeadBytes)
        return false;
    const char *raw = record.constData();
    if (qFromBigEndian<qint32>(raw) != CommandKind)
        return false;
    const quint32 length = qFromBigEndian<quint32>(raw + 8);
    const qint64 left = record.size() - commandHeadBytes;
    if (length != nullBytesLength && qint64(length) > left)
        return false;
    out.type = qFromBigEndian<qint32>(raw + 4);
    out.payload = length == nullBytesLength ? QByteArray()
                                            : QByteArray::fromRawData(raw + commandHeadBytes, int(length));
    return true;
}

QByteArray OvDaemonLinkRecords::write(const Command &command)
{
    OvStreamRecordWriter writer(CommandKind);
    writer.stream << command.type << command.payload;
    return writer.bytes;
}

QByteArray OvDaemonLinkRecords::write(const Request &request)
{
    OvStreamRecordWriter writer(RequestKind);
    writer.stream << request.sequence << request.type << request.payload << request.waitMs << request.sentAt;
    return writer.bytes;
}

QByteArray OvDaemonLinkRecords::write(const Reply &reply)
{
    OvStreamRecordWriter writer(ReplyKind);
    writer.stream << reply.sequence << reply.type << reply.result << reply.sentAt << reply.text;
    return writer.bytes;
}

bool OvDaemonLinkRecords::kindOf(const QByteArray &record, qint32 &kind)
{
    return OvStreamRecordReader::kindOf(record, kind);
}

bool OvDaemonLinkRecords::read(const QByteArray &record, Command &out)
{
    OvStreamRecordReader reader(record, CommandKind);
    Command read;
    reader.stream >> read.type >> read.payload;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

bool OvDaemonLinkRecords::read(const QByteArray &record, Request &out)
{
    OvStreamRecordReader reader(record, RequestKind);
    Request read;
    reader.stream >> read.sequence >> read.type >> read.payload >> read.waitMs >> read.sentAt;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

bool OvDaemonLinkRecords::read(const QByteArray &record, Reply &out)
{
    OvStreamRecordReader reader(record, ReplyKind);
    Reply read;
    reader.stream >> read.sequence >> read.type;
    if (reader.sound())
        OvVariantStreamReader(reader.stream).readVariant(read.result);
    reader.stream >> read.sentAt;
    if (!reader.sound())
        return false;
    out = read;
    return true;
}

} // namespace OvDaemonLib

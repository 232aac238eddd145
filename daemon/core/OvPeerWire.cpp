#include "core/OvPeerWire.h"

#include "envelope/OvRecordEnvelope.h"

QByteArray OvPeerWire::datagram(const OvNetData &record)
{
    return record.toByteArray(true);
}

bool OvPeerWire::readRecord(const QByteArray &bytes, OvNetData &into, qint32 magic)
{
    if (bytes.isEmpty() || bytes.size() > maxMessageBytes)
        return false;
    OvNetData read;
    if (!OvNetData::fromByteArray(bytes, read))
        return false;
    if (read.magic != magic || !read.isValid() || !OvNetData::isStationAddress(read.address)
        || read.port == 0 || read.port > 65535)
        return false;
    into = read;
    return true;
}

bool OvPeerWire::readDatagram(const QByteArray &bytes, OvNetData &into, qint32 magic)
{
    return readRecord(bytes, into, magic);
}

QByteArray OvPeerWire::firstMessage(const OvNetData &record, char marker)
{
    return OvRecordEnvelope::wrap(record.toByteArray(false) + marker);
}

bool OvPeerWire::readFirstMessage(const QByteArray &payload, OvNetData &into, char &marker, qint32 magic)
{
    if (payload.size() < 2)
        return false;
    const char last = payload.back();
    if (last != HeartBeatMarker && last != TransferMarker && last != CommandMarker)
        return false;
    if (!readRecord(payload.left(payload.size() - 1), into, magic))
        return false;
    marker = last;
    return true;
}

QByteArray OvPeerWire::heartBeat(const OvNetData &record, bool full)
{
    const QByteArray text = record.toByteArray(!full).toBase64();
    return full ? text + OvRecordEnvelope::endMark() : text + ' ' + OvRecordEnvelope::endMark();
}

bool OvPeerWire::readHeartBeat(const QByteArray &payload, OvNetData &into, qint32 magic)
{
    return readRecord(payload, into, magic);
}

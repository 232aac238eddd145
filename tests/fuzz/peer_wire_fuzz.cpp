// Fuzz target: what another machine sends the daemon's peer network core
// outside the command channel. The first byte picks: 0, a discovery
// datagram; 1, the payload of a new channel's first message (record and
// marker byte); 2, the bytes of a heart-beat channel, split into messages
// by the lenient reader under a small bound. A record taken is a daemon's
// (magic 3721) with a product, a station address, a port and bounded texts,
// and written back in the same form it reads as the same record.
#include "OvFuzzQt.h"

#include "core/OvPeerWire.h"
#include "envelope/OvEnvelopeReader.h"

namespace {

void checkTaken(const OvNetData &record)
{
    OvFuzz::require(record.isDaemon());
    OvFuzz::require(!record.identifier.isEmpty());
    OvFuzz::require(OvNetData::isStationAddress(record.address));
    OvFuzz::require(record.port > 0 && record.port <= 65535);
    OvFuzz::require(record.name.size() <= OvNetData::maxTextLength);
    OvFuzz::require(record.identifier.size() <= OvNetData::maxTextLength);
    OvFuzz::require(record.data.size() <= OvNetData::maxTableEntries);
}

bool sameRecord(const OvNetData &a, const OvNetData &b)
{
    return a.name == b.name && a.address == b.address && a.identifier == b.identifier && a.version == b.version
           && a.port == b.port && a.broadcast == b.broadcast && a.instanceText == b.instanceText
           && a.buildText == b.buildText && a.peerKey() == b.peerKey();
}

void datagram(const QByteArray &bytes)
{
    OvNetData record;
    if (!OvPeerWire::readDatagram(bytes, record))
        return;
    checkTaken(record);
    OvNetData back;
    OvFuzz::require(OvPeerWire::readDatagram(OvPeerWire::datagram(record), back));
    OvFuzz::require(sameRecord(record, back));
}

void firstMessage(const QByteArray &payload)
{
    OvNetData record;
    char marker = 0;
    if (!OvPeerWire::readFirstMessage(payload, record, marker))
        return;
    checkTaken(record);
    OvFuzz::require(marker == OvPeerWire::HeartBeatMarker || marker == OvPeerWire::CommandMarker
                    || marker == OvPeerWire::TransferMarker);
    // Written again: one envelope whose payload reads as the same record.
    OvEnvelopeReader reader;
    reader.append(OvPeerWire::firstMessage(record, marker));
    QByteArray again;
    OvFuzz::require(reader.next(&again) == OvEnvelopeReader::Status::Record);
    OvNetData back;
    char backMarker = 0;
    OvFuzz::require(OvPeerWire::readFirstMessage(again, back, backMarker));
    OvFuzz::require(backMarker == marker && sameRecord(record, back));
    OvFuzz::require(back.data.keys() == record.data.keys());
}

void heartBeats(const QByteArray &bytes)
{
    OvEnvelopeReader reader(4096, OvEnvelopeReader::Base64::Lenient);
    reader.append(bytes);
    for (int taken = 0; taken < 256; ++taken) {
        QByteArray payload;
        const auto status = reader.next(&payload);
        if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
            return;
        OvNetData record;
        if (status != OvEnvelopeReader::Status::Record || !OvPeerWire::readHeartBeat(payload, record))
            continue;
        checkTaken(record);
        for (bool full : {false, true}) {
            OvEnvelopeReader again(4096 * 4, OvEnvelopeReader::Base64::Lenient);
            again.append(OvPeerWire::heartBeat(record, full));
            QByteArray text;
            OvFuzz::require(again.next(&text) == OvEnvelopeReader::Status::Record);
            OvNetData back;
            OvFuzz::require(OvPeerWire::readHeartBeat(text, back));
            OvFuzz::require(sameRecord(record, back) && back.form == !full);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 3) {
    case 0:
        datagram(bytes);
        break;
    case 1:
        firstMessage(bytes);
        break;
    default:
        heartBeats(bytes);
        break;
    }
    return 0;
}

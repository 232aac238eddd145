#pragma once
// The bytes the peer network core exchanges outside the command channel:
// the discovery datagram (a short daemon record as raw stream bytes), the
// first message of a new channel (the full record and a marker byte in one
// envelope) and the heart beat (a full record ended by "<<", a short one by
// " <<"). Every reader takes bytes from the network: it checks the magic,
// the identifier, the lengths and the address, and refuses anything else.
#include "network/link/OvNetData.h"

#include <QByteArray>

class OvPeerWire
{
public:
    // No datagram, first message or heart beat is longer.
    static constexpr qsizetype maxMessageBytes = 1024 * 1024;
    enum Marker : char { HeartBeatMarker = 'a', TransferMarker = 'b', CommandMarker = 'c' };

    static QByteArray datagram(const OvNetData &record);
    // A record of the magic (a daemon's 3721, a station's 1234) with an
    // identifier, a station address and a port.
    static bool readDatagram(const QByteArray &bytes, OvNetData &into, qint32 magic = OvNetData::daemonMagic);

    static QByteArray firstMessage(const OvNetData &record, char marker);
    // Takes the envelope's payload (already Base64-decoded).
    static bool readFirstMessage(const QByteArray &payload, OvNetData &into, char &marker,
                                 qint32 magic = OvNetData::daemonMagic);

    static QByteArray heartBeat(const OvNetData &record, bool full);
    static bool readHeartBeat(const QByteArray &payload, OvNetData &into, qint32 magic = OvNetData::daemonMagic);

private:
    static bool readRecord(const QByteArray &bytes, OvNetData &into, qint32 magic);
};

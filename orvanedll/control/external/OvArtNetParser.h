#pragma once
// The Art-Net datagrams the DMX input reads, without state: the identifier
// "Art-Net" and its zero byte, the opcode (little-endian), and of a DMX data
// packet the SubUni and Net bytes and a length (big-endian) that must equal
// the number of levels after the header, at most 512. Nothing is read past
// the datagram's end.
#include <QByteArray>

struct ArtDmxPacket
{
    int net = 0;
    int subnet = 0;
    int universe = 0;
    QByteArray levels;
    // The 15-bit port address: net, subnet and universe.
    int portAddress() const { return (net << 8) | (subnet << 4) | universe; }
};

class OvArtNetParser
{
public:
    enum Opcode : quint16 { OpPoll = 0x2000, OpPollReply = 0x2100, OpDmx = 0x5000 };

    static bool isArtNetPacket(const QByteArray &datagram);
    // 0xFFFF for a datagram shorter than 10 bytes.
    static quint16 artNetOpcode(const QByteArray &datagram);
    // False for a packet shorter than 20 bytes, or whose length field
    // differs from the data that follows it, or holds more than 512 levels.
    static bool parseArtDmx(const QByteArray &datagram, ArtDmxPacket &packet);
};

#include "control/external/OvArtNetParser.h"

namespace {
constexpr int headerSize = 18;
constexpr int maxLevels = 512;
}

bool OvArtNetParser::isArtNetPacket(const QByteArray &datagram)
{
    return datagram.size() >= 8 && datagram.startsWith(QByteArrayLiteral("Art-Net\0"));
}

quint16 OvArtNetParser::artNetOpcode(const QByteArray &datagram)
{
    if (datagram.size() < 10)
        return 0xFFFF;
    return quint16(uchar(datagram.at(8)) | (uchar(datagram.at(9)) << 8));
}

bool OvArtNetParser::parseArtDmx(const QByteArray &datagram, ArtDmxPacket &packet)
{
    if (datagram.size() < 20)
        return false;
    const int length = (uchar(datagram.at(16)) << 8) | uchar(datagram.at(17));
    if (length != datagram.size() - headerSize || length > maxLevels)
        return false;
    const uchar subUni = uchar(datagram.at(14));
    packet.subnet = subUni >> 4;
    packet.universe = subUni & 0x0F;
    packet.net = uchar(datagram.at(15)) & 0x7F;
    packet.levels = datagram.mid(headerSize);
    return true;
}

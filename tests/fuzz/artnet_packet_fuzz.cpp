// Fuzz target: a UDP datagram on the Art-Net port as the DMX input reads it.
// A DMX data packet that parses holds exactly the levels its length field
// names, at most 512, taken from inside the datagram, and a port address of
// 15 bits.
#include "control/external/OvArtNetParser.h"

#include "OvFuzzQt.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    if (!OvArtNetParser::isArtNetPacket(bytes))
        return 0;
    const quint16 opcode = OvArtNetParser::artNetOpcode(bytes);
    OvFuzz::require(bytes.size() >= 10 || opcode == 0xFFFF);
    ArtDmxPacket packet;
    if (!OvArtNetParser::parseArtDmx(bytes, packet))
        return 0;
    OvFuzz::require(packet.levels.size() <= 512);
    OvFuzz::require(packet.levels.size() == ((uchar(bytes.at(16)) << 8) | uchar(bytes.at(17))));
    OvFuzz::require(packet.levels == bytes.right(packet.levels.size()));
    OvFuzz::require(packet.portAddress() >= 0 && packet.portAddress() < (1 << 15));
    return 0;
}

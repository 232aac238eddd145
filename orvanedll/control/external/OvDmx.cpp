#include "control/external/OvDmx.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

const QString OvDmx::enableKey = QStringLiteral("DMXEnable");

namespace {
constexpr int headerSize = 18;
constexpr int maxLevels = 512;
}

OvDmx::OvDmx() : OvUdpControlDevice(ECD_Dmx, "OvDmx", enableKey) {}

bool OvDmx::isArtNetPacket(const QByteArray &datagram)
{
    return datagram.size() >= 8 && datagram.startsWith(QByteArrayLiteral("Art-Net\0"));
}

quint16 OvDmx::artNetOpcode(const QByteArray &datagram)
{
    if (datagram.size() < 10)
        return 0xFFFF;
    return quint16(uchar(datagram.at(8)) | (uchar(datagram.at(9)) << 8));
}

bool OvDmx::parseArtDmx(const QByteArray &datagram, ArtDmxPacket &packet)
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

bool OvDmx::isConfiguredUniverse(const ArtDmxPacket &packet)
{
    OvConfiger *settings = OvConfiger::instance();
    return packet.net == settings->getConfigInt(QStringLiteral("DMXNet"))
        && packet.subnet == settings->getConfigInt(QStringLiteral("DMXSubNet"))
        && packet.universe == settings->getConfigInt(QStringLiteral("DMXUniverse"));
}

void OvDmx::takeDatagram(const QByteArray &datagram, const QString &sender)
{
    if (!isArtNetPacket(datagram))
        return;
    const quint16 opcode = artNetOpcode(datagram);
    if (opcode == OpPoll || opcode == OpPollReply)
        return;
    if (opcode != OpDmx) {
        qCDebug(lcOrvane).noquote() << QStringLiteral(">>Unknown opcode %1 - %2")
                                           .arg(sender, QString::fromLatin1(datagram.toHex(' ')));
        return;
    }
    ArtDmxPacket packet;
    if (!parseArtDmx(datagram, packet) || !isConfiguredUniverse(packet))
        return;
    emitControlAction(this, ECD_Dmx, packet.portAddress(), sender, -1, packet.levels);
}

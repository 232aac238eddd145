#include "control/external/OvDmx.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

const QString OvDmx::enableKey = QStringLiteral("DMXEnable");

OvDmx::OvDmx() : OvUdpControlDevice(ECD_Dmx, "OvDmx", enableKey) {}

bool OvDmx::isConfiguredUniverse(const ArtDmxPacket &packet)
{
    OvConfiger *settings = OvConfiger::instance();
    return packet.net == settings->getConfigInt(QStringLiteral("DMXNet"))
        && packet.subnet == settings->getConfigInt(QStringLiteral("DMXSubNet"))
        && packet.universe == settings->getConfigInt(QStringLiteral("DMXUniverse"));
}

void OvDmx::takeDatagram(const QByteArray &datagram, const QString &sender)
{
    if (!OvArtNetParser::isArtNetPacket(datagram))
        return;
    const quint16 opcode = OvArtNetParser::artNetOpcode(datagram);
    if (opcode == OvArtNetParser::OpPoll || opcode == OvArtNetParser::OpPollReply)
        return;
    if (opcode != OvArtNetParser::OpDmx) {
        qCDebug(lcOrvane).noquote() << QStringLiteral(">>Unknown opcode %1 - %2")
                                           .arg(sender, QString::fromLatin1(datagram.toHex(' ')));
        return;
    }
    ArtDmxPacket packet;
    if (!OvArtNetParser::parseArtDmx(datagram, packet) || !isConfiguredUniverse(packet))
        return;
    emitControlAction(this, ECD_Dmx, packet.portAddress(), sender, -1, packet.levels);
}

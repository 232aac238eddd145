#include "control/external/OvOsc.h"

#include "control/external/OvOscParser.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"


const QString OvOsc::enableKey = QStringLiteral("OSCInEnable");
const QString OvOsc::portKey = QStringLiteral("OSCInPort");

OvOsc::OvOsc() : OvUdpControlDevice(ECD_Osc, "OvOsc", enableKey) {}

quint16 OvOsc::configuredPort() const
{
    // Its low 16 bits; a value that is no number gives 0.
    return quint16(OvConfiger::instance()->value(portKey).toInt());
}

void OvOsc::takeDatagram(const QByteArray &datagram, const QString &sender)
{
    if (OvOscParser::packetKind(datagram) != 0)
        return;
    OscMessage message;
    if (!OvOscParser::parseMessage(datagram, message))
        return;
    // The key carries the sender, so the bindings manager logs whom it obeyed.
    emitControlAction(this, ECD_Osc, {}, sender, -1, message.toByteArray());
}

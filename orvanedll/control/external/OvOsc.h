#pragma once
// The OSC input: OSC messages arriving as UDP datagrams on the port of
// "OSCInPort" while "OSCInEnable" is on, each accepted message emitted as a
// control action of device type 4 with its record (OscMessage) as the raw
// bytes and its sender as the key. Bundles and messages that do not parse
// are dropped one by one. Main thread only.
#include "control/external/OvOscParser.h"
#include "control/external/OvUdpControlDevice.h"

#include "singleton/Instance.h"

class OvOsc : public OvUdpControlDevice, public Instance<OvOsc>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static const QString enableKey;
    static const QString portKey;

    OvOsc();

    static int packetKind(const QByteArray &datagram) { return OvOscParser::packetKind(datagram); }
    static bool parseMessage(const QByteArray &datagram, OscMessage &message)
    {
        return OvOscParser::parseMessage(datagram, message);
    }

protected:
    quint16 configuredPort() const override;
    QStringList watchedKeys() const override { return {portKey}; }
    void takeDatagram(const QByteArray &datagram, const QString &sender) override;
};

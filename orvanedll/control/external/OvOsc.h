#pragma once
// The OSC input: OSC messages arriving as UDP datagrams on the port of
// "OSCInPort" while "OSCInEnable" is on, each accepted message emitted as a
// control action of device type 4 with its record (OscMessage) as the raw
// bytes and its sender as the key. Bundles and messages that do not parse
// are dropped one by one. Main thread only.
#include "control/external/OscMessage.h"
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

    // 0 for a message (it begins with "/"), 1 for a bundle ("#"), -1 else.
    static int packetKind(const QByteArray &datagram);
    // False (logged) when the type tags are not "," and the letters i, f, s
    // and b, or an argument runs past the datagram's end.
    static bool parseMessage(const QByteArray &datagram, OscMessage &message);

protected:
    quint16 configuredPort() const override;
    QStringList watchedKeys() const override { return {portKey}; }
    void takeDatagram(const QByteArray &datagram, const QString &sender) override;
};

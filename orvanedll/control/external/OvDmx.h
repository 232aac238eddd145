#pragma once
// The Art-Net DMX input: while "DMXEnable" is on it listens on UDP 6454 (the
// protocol's port) and reports the channel data of every DMX data packet
// (ArtDmx) of the net "DMXNet", subnet "DMXSubNet" and universe
// "DMXUniverse" as a control action of device type 3, the port address as
// its id and its sender as its key. Polls and poll replies are ignored,
// other opcodes logged; datagrams that are no Art-Net, malformed packets and
// packets of other universes are dropped one by one. Main thread only.
#include "control/external/OvArtNetParser.h"
#include "control/external/OvUdpControlDevice.h"

#include "singleton/Instance.h"

class OvDmx : public OvUdpControlDevice, public Instance<OvDmx>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static const QString enableKey;
    static constexpr quint16 artNetPort = 6454;

    OvDmx();

    static bool isArtNetPacket(const QByteArray &datagram) { return OvArtNetParser::isArtNetPacket(datagram); }
    static quint16 artNetOpcode(const QByteArray &datagram) { return OvArtNetParser::artNetOpcode(datagram); }
    static bool parseArtDmx(const QByteArray &datagram, ArtDmxPacket &packet)
    {
        return OvArtNetParser::parseArtDmx(datagram, packet);
    }
    // Whether the packet is of the configured net, subnet and universe.
    static bool isConfiguredUniverse(const ArtDmxPacket &packet);
    // The port the input listens on; a test may move it off the protocol's.
    static void setPortForTests(quint16 port) { s_port = port; }

protected:
    quint16 configuredPort() const override { return s_port; }
    QStringList watchedKeys() const override { return {}; }
    void takeDatagram(const QByteArray &datagram, const QString &sender) override;

private:
    static inline quint16 s_port = artNetPort;
};

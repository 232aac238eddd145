#pragma once
// The Art-Net DMX input: while "DMXEnable" is on it listens on UDP 6454 (the
// protocol's port) and reports the channel data of every DMX data packet
// (ArtDmx) of the net "DMXNet", subnet "DMXSubNet" and universe
// "DMXUniverse" as a control action of device type 3, the port address as
// its id and its sender as its key. Polls and poll replies are ignored,
// other opcodes logged; datagrams that are no Art-Net, malformed packets and
// packets of other universes are dropped one by one. Main thread only.
#include "control/external/OvUdpControlDevice.h"

#include "singleton/Instance.h"

struct ArtDmxPacket
{
    int net = 0;
    int subnet = 0;
    int universe = 0;
    QByteArray levels;
    // The 15-bit port address: net, subnet and universe.
    int portAddress() const { return (net << 8) | (subnet << 4) | universe; }
};

class OvDmx : public OvUdpControlDevice, public Instance<OvDmx>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static const QString enableKey;
    static constexpr quint16 artNetPort = 6454;
    enum Opcode : quint16 { OpPoll = 0x2000, OpPollReply = 0x2100, OpDmx = 0x5000 };

    OvDmx();

    static bool isArtNetPacket(const QByteArray &datagram);
    // 0xFFFF for a datagram shorter than 10 bytes.
    static quint16 artNetOpcode(const QByteArray &datagram);
    // False for a packet shorter than 20 bytes, or whose length field
    // differs from the data that follows it, or holds more than 512 levels.
    static bool parseArtDmx(const QByteArray &datagram, ArtDmxPacket &packet);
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

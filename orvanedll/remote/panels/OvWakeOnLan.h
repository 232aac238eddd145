#pragma once
// Wake-on-LAN: the magic packet for a machine's hardware address (six
// 0xFF bytes, then the six address bytes sixteen times), broadcast once to
// port 7 from one process-wide socket. Only an address of exactly six
// ":"-separated groups makes a packet.
#include <QByteArray>
#include <QString>
#include <functional>

class OvWakeOnLan
{
public:
    static constexpr int packetSize = 102;
    static constexpr quint16 port = 7;
    using Sender = std::function<bool(const QByteArray &datagram)>;

    // Empty unless `mac` has six groups; a group that is no hexadecimal
    // number gives 0, and only its low eight bits count.
    static QByteArray magicPacket(const QString &mac);
    // Sends the packet of `mac`; false when there is none or it did not go.
    bool wake(const QString &mac) const;
    // Replaces the broadcast (tests catch the datagram here).
    void setSender(Sender replacement) { sender = std::move(replacement); }

private:
    static bool broadcast(const QByteArray &datagram);
    Sender sender = &OvWakeOnLan::broadcast;
};

#include "remote/panels/OvWakeOnLan.h"

#include <QHostAddress>
#include <QStringList>
#include <QUdpSocket>

QByteArray OvWakeOnLan::magicPacket(const QString &mac)
{
    const QStringList groups = mac.split(QLatin1Char(':'));
    if (groups.size() != 6)
        return QByteArray();
    QByteArray address;
    for (const QString &group : groups)
        address.append(char(group.toUInt(nullptr, 16) & 0xFF));
    QByteArray packet(6, char(0xFF));
    for (int i = 0; i < 16; ++i)
        packet.append(address);
    return packet;
}

bool OvWakeOnLan::wake(const QString &mac) const
{
    const QByteArray packet = magicPacket(mac);
    return !packet.isEmpty() && sender && sender(packet);
}

bool OvWakeOnLan::broadcast(const QByteArray &datagram)
{
    static QUdpSocket socket;
    return socket.writeDatagram(datagram, QHostAddress::Broadcast, port) == datagram.size();
}

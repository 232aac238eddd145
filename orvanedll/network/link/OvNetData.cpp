#include "shell/OvNetData.h"

#include <QDataStream>

QString OvNetData::key() const
{
    return address.toString() + QLatin1Char(':') + identifier;
}

QString OvNetData::peerKey() const
{
    return role == DisplayEnd ? address.toString() : key();
}

bool OvNetData::isStationAddress(const QHostAddress &address)
{
    const auto protocol = address.protocol();
    if (protocol != QAbstractSocket::IPv4Protocol && protocol != QAbstractSocket::IPv6Protocol)
        return false;
    return !address.isNull() && address != QHostAddress::AnyIPv4 && address != QHostAddress::AnyIPv6
           && address != QHostAddress::Broadcast && !address.isMulticast();
}

QString OvNetData::addressOfKey(const QString &key)
{
    const int colon = key.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return key;
    const QString head = key.left(colon);
    // An IPv6 address alone has colons of its own.
    if (QHostAddress(key).protocol() == QAbstractSocket::IPv6Protocol)
        return key;
    return head;
}

QByteArray OvNetData::toShortBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << magic << name << address << role << identifier << version << boundKey;
    return bytes;
}

bool OvNetData::fromShortBytes(const QByteArray &bytes, OvNetData &into)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    OvNetData read;
    in >> read.magic >> read.name >> read.address >> read.role >> read.identifier >> read.version >> read.boundKey;
    if (in.status() != QDataStream::Ok || !in.atEnd() || !read.isValid())
        return false;
    if (read.name.size() > maxTextLength || read.identifier.size() > maxTextLength
        || read.version.size() > maxTextLength || read.boundKey.size() > maxKeyLength)
        return false;
    if (read.role < 0 || read.role > (ControlEnd | Master | Backup | Slave | DisplayEnd))
        return false;
    into = read;
    return true;
}

#include "netadapter/OvNetworkInterfaceInfo.h"

QHostAddress OvNetworkInterfaceInfo::firstIPv4Address() const
{
    for (const QNetworkAddressEntry &entry : addressEntries) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip();
    }
    return QHostAddress();
}

OvNetworkInterfaceInfo OvNetworkInterfaceInfo::fromInterface(const QNetworkInterface &iface)
{
    OvNetworkInterfaceInfo info;
    info.name = iface.name();
    info.humanReadableName = iface.humanReadableName();
    info.hardwareAddress = iface.hardwareAddress();
    info.flags = iface.flags();
    info.addressEntries = iface.addressEntries();
    return info;
}

QList<OvNetworkInterfaceInfo> OvNetworkInterfaceInfo::systemInterfaces()
{
    QList<OvNetworkInterfaceInfo> list;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : all)
        list.append(fromInterface(iface));
    return list;
}

#pragma once
// A plain copy of what the adapter helpers read from one network interface,
// so that the choice of adapter can be made (and tested) on any list.
#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

#include <functional>

struct OvNetworkInterfaceInfo
{
    QString name;
    QString humanReadableName;
    QString hardwareAddress; // "AA:BB:CC:DD:EE:FF", as the system reports it
    QNetworkInterface::InterfaceFlags flags;
    QList<QNetworkAddressEntry> addressEntries;

    // The first IPv4 address of the entries, or a null address.
    QHostAddress firstIPv4Address() const;

    static OvNetworkInterfaceInfo fromInterface(const QNetworkInterface &iface);
    // Every interface the system reports, in the system's order.
    static QList<OvNetworkInterfaceInfo> systemInterfaces();
};

// Where the helpers get their interface list from; tests hand in fixed lists.
using OvNetworkInterfaceSource = std::function<QList<OvNetworkInterfaceInfo>()>;

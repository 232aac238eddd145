#pragma once
// Small helpers around local addresses, adapters and serial ports. Every
// helper returns an empty result rather than failing.
#include "netadapter/OvNetworkInterfaceInfo.h"

#include <QMap>
#include <QStringList>

// True when the text, trimmed, is an IPv6 address or a full dotted IPv4
// address (four decimal parts; shorthand such as "10" or "1.2.3" is refused).
bool isValidIpText(const QString &text);

// True when the text is empty or names a loop-back address (127.0.0.0/8,
// ::1, ::ffff:127.x.x.x), optionally followed by ":port" ("[::1]:port" for IPv6).
bool isLoopbackText(const QString &text);

// map[human-readable name] = hardware address, for every interface that is not
// a loop-back interface and has an IPv4 address.
void listNetworkAdapters(QMap<QString, QString> &adapters);
void listNetworkAdapters(QMap<QString, QString> &adapters,
                         const QList<OvNetworkInterfaceInfo> &interfaces);

// Appends the name of every serial port the system reports.
void listSerialPorts(QStringList &ports);

// The first IPv4 address of the interface whose hardware address text equals
// mac exactly (case matters); empty when none.
QString adapterIPv4Address(const QString &mac);
QString adapterIPv4Address(const QString &mac, const QList<OvNetworkInterfaceInfo> &interfaces);

#pragma once
// Where a peer network core looks for peers and listens, and the secret its
// channels prove. Without a secret, or when every discovery target is on
// this machine, the core keeps to 127.0.0.1; otherwise it takes the
// adapter's address and broadcast address and listens on that address only.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QPair>

class OvClientOptions
{
public:
    using Target = QPair<QHostAddress, quint16>;
    static constexpr quint16 defaultDiscoveryPort = 19090;

    quint16 discoveryPort = defaultDiscoveryPort;
    // Empty: the broadcast address on the discovery port.
    QList<Target> targets;
    // 0: the system chooses.
    quint16 tcpPort = 0;
    QByteArray secret;

    // Whether the core keeps to this machine.
    bool localOnly() const;
    // The address and broadcast address the core takes, given the adapter's
    // entry (a null entry keeps the core on this machine too).
    QNetworkAddressEntry chooseEntry(const QNetworkAddressEntry &adapter) const;
    // Where each tick's datagram goes.
    QList<Target> sendTargets(const QNetworkAddressEntry &chosen) const;
};

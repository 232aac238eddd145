#pragma once
// Where the remote-control server listens, from the settings:
//   "RemoteControlListenAll" true     every local address (IPv4 and IPv6);
//   "RemoteControlInterface" <name>   the first IPv4 address of that
//                                     network interface (else its first);
//   neither                           this machine only (127.0.0.1), until
//                                     the operator opens it to the network.
// A named interface that is missing or has no address gives a null address:
// the server does not listen then.
#include <QHostAddress>
#include <QString>

class OvConfiger;

class OvRemoteListenAddress
{
public:
    static constexpr const char *listenAllKey = "RemoteControlListenAll";
    static constexpr const char *interfaceKey = "RemoteControlInterface";

    static QHostAddress resolve(const OvConfiger &settings);
    static QHostAddress interfaceAddress(const QString &interfaceName);
};

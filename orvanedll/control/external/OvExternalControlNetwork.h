#pragma once
// Where the network control inputs (OSC, Art-Net DMX) listen and whom they
// obey: the interface address of "ExternalControlBindAddress" (every address
// while it is empty) and the senders of "ExternalControlAllowedSenders"
// (addresses separated by commas or spaces; any sender while it is empty).
// Read from the settings at every call. Main thread only.
#include <QHostAddress>
#include <QList>
#include <QString>

#include <memory>

class QUdpSocket;

class OvExternalControlNetwork
{
public:
    static const QString bindAddressKey;
    static const QString allowedSendersKey;

    // False with the reason when the setting holds no address.
    static bool bindAddress(QHostAddress *address, QString *error);
    static QList<QHostAddress> allowedSenders();
    static bool isSenderAllowed(const QHostAddress &sender);
    // An IPv4 address a dual-stack socket reports in its IPv6 form, back in
    // its own form; any other address as it is.
    static QHostAddress plainAddress(const QHostAddress &address);
    // A socket bound to the port on the bind address; null with the reason
    // when the address is bad or the bind failed.
    static std::unique_ptr<QUdpSocket> openSocket(quint16 port, QString *error);
};

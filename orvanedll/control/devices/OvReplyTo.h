#pragma once
// The reply-to record that travels with received bytes and comes back with
// the reply: a network device writes the sender's address text and port in
// decimal into it; serial devices leave it empty.
#include <QByteArray>
#include <QHostAddress>
#include <QString>

class OvReplyTo
{
public:
    static QByteArray make(const QHostAddress &address, quint16 port);
    // False for a record that does not hold an address and a port.
    static bool read(const QByteArray &record, QHostAddress *address, quint16 *port);
    // "address:port" for log lines; "serial" for an empty record.
    static QString describe(const QByteArray &record);
};

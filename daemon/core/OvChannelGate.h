#pragma once
// The gate every new peer channel passes before its first message: the
// challenge and response of the station secret (without a secret only a
// peer on this machine passes), then, on the accepting side, the first
// message itself. A peer that fails, sends more than 1 MiB without ending a
// message, or has not sent a valid first message within 10 s is closed and
// logged with its address.
//
// Reads exactly up to the end of each message it takes: what follows stays
// in the socket for the channel the socket becomes. Lives on the socket's
// thread, as the socket's child.
#include "network/link/OvLinkHandshake.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QLoggingCategory;
class QTcpSocket;

class OvChannelGate : public QObject
{
    Q_OBJECT
public:
    using Side = OvLinkHandshake::Side;
    static constexpr int firstMessageMs = 10000;

    // Starts at once on a connected socket, else when it connects.
    OvChannelGate(QTcpSocket *socket, Side side, const QByteArray &secret);

    // Takes one whole envelope off the socket, leaving what follows. False
    // while none is whole; `tooLong` when none ends within the bound.
    static bool takeEnvelope(QTcpSocket *socket, QByteArray *text, bool *tooLong);

Q_SIGNALS:
    // The connecting side may send its first message now.
    void opened();
    // The accepting side got the first message's payload (Base64 decoded).
    void firstMessage(const QByteArray &payload);
    void refused(const QString &why);

public:
    // Closes the socket, logged with the peer's address and the reason.
    void refuse(const QString &why);

private:
    void begin();
    void onReadyRead();
    bool takeHandshakeRecord(const QByteArray &record);
    void finish();

    QTcpSocket *m_socket;
    Side m_side;
    QByteArray m_secret;
    std::unique_ptr<OvLinkHandshake> m_handshake;
    QTimer m_deadline;
    bool m_passed = false;
    bool m_done = false;
};

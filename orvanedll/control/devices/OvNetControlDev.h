#pragma once
// A control device on one local UDP port. Port 5000 carries the
// central-control protocol: every datagram goes to the protocol with a
// reply-to record of its sender, and the configured controller is greeted
// every second. Port 3040 takes text command lines. Datagrams on other
// ports are dropped. Only "ControlAddress", the same machine and the
// allowed senders are listened to; the socket binds to the configured
// interface and retries every 2 s while the port is taken.
#include "control/devices/OvControlDev.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QTimer>

class QUdpSocket;

class OvNetControlDev : public OvControlDev
{
    Q_OBJECT
public:
    // The ports with a meaning; tests move them off the well-known numbers.
    static inline int centralControlPort = 5000;
    static inline int textCommandPort = 3040;
    static constexpr int helloIntervalMs = 1000;
    static constexpr int retryIntervalMs = 2000;
    static constexpr int refusedLogIntervalMs = 5000;

    explicit OvNetControlDev(int port);
    ~OvNetControlDev() override;

    bool open() override;
    bool close() override;
    bool write(const char *data, qint64 length, const QByteArray &replyTo) override;
    void setHeartbeat(bool on) override;
    virtual bool sendTo(const QString &address, const char *data, qint64 length);

    void sendHello(const QHostAddress &address);
    bool rebind(quint16 port, const QString &address);

    bool isBound() const;
    QHostAddress peerAddress() const { return m_peerAddress; }
    bool heartbeatActive() const;
    static QByteArray helloDatagram();
    // Carries out the text commands of one datagram ("run", "halt",
    // "gotoControlCue") through this device's protocol, as from `sender`.
    void handleTextCommands(const QByteArray &datagram, const QHostAddress &sender);

protected:
    void customEvent(QEvent *event) override;

private:
    void readDatagrams();
    void handleDatagram(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort);
    void handleCentralControl(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort);
    void sendHelloNow();
    void logRefused(const QHostAddress &sender);

    struct Refusals
    {
        int count = 0;
        QElapsedTimer since;
    };

    QUdpSocket *m_socket = nullptr;
    QHostAddress m_peerAddress{QHostAddress::Any};
    QTimer *m_helloTimer = nullptr;
    QTimer m_retryTimer;
    QHash<QString, Refusals> m_refused;
};

#pragma once
// The program's one outgoing link to the cloud control platform named by
// "CloudPlatformAddress" (OvCloudAddress): opened when a project opens (the
// remote-control service logs in 200 ms after 1158), never reopened by
// itself, closed when the project closes. The program announces itself by
// its serial ("CloudPlatformSN", made once from a new GUID while it is
// "PlatformSN_NULL"), the platform answers with its login message, and from
// then on the program reports the devices on the output every 20 s while
// the link is up. Pings every 2 s watch the link; six without a pong count
// as a lost link (2609).
//
// The state is the remote-control service's cloud state: 0 idle,
// 1 connecting, 2 disconnected, 3 connected, 4 failed (a socket error; a
// disconnection afterwards keeps it), each change posted as 2610. Frames of
// at most 1 MiB are taken, on a plain link read as their bytes arrive; each
// text frame goes to the forward function (the host's message receiver),
// which answers on the socket. Everything
// runs on the main thread. A "wss" address is checked against the system's
// certificate authorities and those of "CloudPlatformCaCertificates" (a PEM
// file); a certificate that does not verify fails the link.
#include "remote/cloud/OvCloudMessageLog.h"
#include "remote/cloud/OvCloudReplyCache.h"

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class OvConfiger;
class QWebSocket;

class OvCloudPlatformLink : public QObject
{
    Q_OBJECT
public:
    enum State { Idle = 0, Connecting = 1, Disconnected = 2, Connected = 3, Failed = 4 };
    enum Message { PingGaveUp = 2609, StateChanged = 2610 };
    static constexpr int reportMs = 20000;
    static constexpr int pingMs = 2000;
    static constexpr int mostMissedPings = 5;
    static constexpr qint64 largestMessage = 1 << 20;
    static const char *const noSerial;

    using Forward = std::function<void(QWebSocket *, const QString &)>;

    explicit OvCloudPlatformLink(Forward forward, QObject *parent = nullptr);
    ~OvCloudPlatformLink() override;
    // The serial of this machine, made and stored when there is none yet.
    static QString ensureSerial(OvConfiger &settings);

    int state() const { return cloudState; }
    bool isOnline() const { return cloudOnline; }
    QWebSocket *socket() const { return cloudSocket; }
    int serverId() const { return cloudServerId; }
    void setCloudServerId(int id) { cloudServerId = id; }
    // The host of the platform this link goes to (empty without an address).
    QString platformHost() const;

    // Shorter periods for tests.
    void setReportInterval(int ms);
    void setPingInterval(int ms);

    // Sends one object as indented JSON, logging it as outgoing; false
    // while the link is not up.
    bool send(const QJsonObject &message);
    // Sends the text rendered of the message, logging the message.
    bool sendText(const QString &text, const QJsonObject &message);
    // Sends the text of a message, read back for the log only while it is on.
    bool sendText(const QString &text);
    void logCloudMessage(const QJsonObject &message, bool outgoing) { log.write(message, outgoing); }
    OvCloudMessageLog &messageLog() { return log; }
    OvCloudReplyCache &replies() { return cache; }
    // The stored reply of the type, an empty object when none.
    QJsonObject cachedCloudReply(const QString &type) const { return cache.lastOfType(type); }
    bool isRepeatedCloudCommand(const QString &type, const QString &uuid) const { return cache.contains(type, uuid); }
    void storeCloudReply(const QString &type, const QString &uuid, const QJsonObject &reply, const QString &text = QString())
    {
        cache.store(type, uuid, reply, text);
    }
    void storeCloudReplyText(const QString &type, const QString &uuid, const QString &text)
    {
        cache.storeText(type, uuid, text);
    }

    // The status report: {"role", "orvane_server_id", "type" "orvane_status",
    // "state" 1, "params" {"devices"}}.
    QJsonObject statusReport() const;

public slots:
    void loginCloudPlatform();
    void sendCloudPlatformMsg_HeartBeat();
    // The project closes: a connected link is closed and the state is idle.
    void closeLink();

private slots:
    void onWebSocketClientConnected();
    void onWebSocketClientDisconnected();
    void onWebSocketClientError(QAbstractSocket::SocketError error);
    void onWebSocketClientHeartBeatCheck();
    void WebSocketClientPong(quint64 elapsed, const QByteArray &payload);
    void processTextMessage(const QString &text);

private:
    void setState(int state);
    void writeNow(const QString &text);

    Forward forward;
    QWebSocket *cloudSocket = nullptr;
    QTimer cloudHeartBeatTimer;
    QTimer cloudPingTimer;
    quint32 cloudMissedPings = 0;
    bool cloudOnline = false;
    int cloudServerId = 0;
    int cloudState = Idle;
    bool pongConnected = false;
    OvCloudMessageLog log;
    OvCloudReplyCache cache;
};

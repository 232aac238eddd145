#pragma once
// A station of the station network for tests: it listens on 127.0.0.1 only,
// joins other stations (in this process or in another one) over real TCP
// connections, and makes every connection prove the station secret by
// challenge and response before any message is accepted: each side sends a
// random nonce, the connecting side answers with HMAC-SHA-256 over both
// nonces under the secret, the listening side proves itself the same way in
// return. A connection that fails is logged with its address and closed.
//
// After the handshake it carries the station messages unchanged: requests
// (sequence, type, pack bytes, wait flag, wait time) with their replies,
// commands, and file transfers. Every request and command reaches its
// handler with the connection that sent it, its role and whether that
// connection proved the secret; the handler decides what that peer may ask. The station network replaces
// only this transport: the seams the product sees stay the same.
//
// All work runs on the thread that made the station (the test's main
// thread); waiting callers keep turning the event loop.
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QDataStream;
class QTcpServer;
class QTcpSocket;

namespace OvTest {

class LoopbackStation
{
public:
    // A request as its handler sees it.
    struct Request
    {
        QString connection;   // the sender's station name
        QString peerAddress;  // the address its connection comes from
        int role = 0;         // the role it gave in its greeting
        bool proven = false;  // whether that connection proved the secret
        int type = 0;
        QByteArray pack;      // the pack in its data-stream form
        bool wait = false;
        int waitMs = 0;
    };
    using Handler = std::function<QVariant(const Request &)>;
    // A reply: the result, and whether it arrived within the wait.
    using ReplyCallback = std::function<void(const QVariant &result, bool answered)>;
    // Where a received file goes: the local path, or empty to refuse it.
    using FileTarget = std::function<QString(const QString &connection, const QString &senderPath)>;

    static constexpr int maxFrameBytes = 256 * 1024 * 1024;
    static constexpr const char *unknownRequestText = "未注册消息类型，无法处理请求";

    LoopbackStation(const QString &name, int role, const QByteArray &secret);
    ~LoopbackStation();
    LoopbackStation(const LoopbackStation &) = delete;
    LoopbackStation &operator=(const LoopbackStation &) = delete;

    QString name() const { return m_name; }
    int role() const { return m_role; }
    quint16 port() const;

    // Connects to the station listening on 127.0.0.1 at `port` and waits
    // (turning the event loop) until the handshake ended; true when both
    // sides proved the secret.
    bool join(quint16 port, int timeoutMs = 10000);
    bool join(const LoopbackStation &other, int timeoutMs = 10000) { return join(other.port(), timeoutMs); }
    // Starts connecting without waiting; `onPeer` tells how it ended.
    void connectTo(quint16 port);
    // Connections whose greeting has arrived, whether or not they proved
    // the secret.
    int greetedConnections() const;

    // Connected stations (both directions), with their roles and proof.
    QStringList connectionNames(int roleMask = 0xFFFFFF) const;
    bool isConnected(const QString &peer) const;
    bool isProven(const QString &peer) const;
    int peerRole(const QString &peer) const;
    QString peerAddress(const QString &peer) const;
    QString localAddress() const { return QStringLiteral("127.0.0.1"); }
    // Called when a connection ends its handshake (proven or not) and when
    // it closes.
    std::function<void(const QString &peer, bool connected, bool proven)> onPeer;

    void setHandler(int type, Handler handler) { m_handlers[type] = std::move(handler); }
    // Requests from connections that did not prove the secret are dropped
    // unless this is set; tests set it to show that the handlers themselves
    // check the proof.
    bool deliverUnproven = false;
    // Request types this station takes but never answers, as a station that
    // hangs would.
    QList<int> unanswered;

    // Commands from peers: no reply. Unproven peers' commands are dropped
    // like their requests.
    std::function<void(const Request &)> onCommand;
    // Sends a command to the proven peers in any role of the mask; returns
    // how many it reached.
    int sendCommand(int roleMask, int type, const QByteArray &pack);
    // For a test's rogue sender: the command goes out on every open
    // connection, whether its handshake ended or not.
    int sendCommandToEveryone(int type, const QByteArray &pack);

    // Sends a request; `done` gets the reply, or answered = false when none
    // came within waitMs. False when the peer is not connected.
    bool sendRequest(const QString &peer, int type, const QByteArray &pack, bool wait, int waitMs,
                     ReplyCallback done);
    // Posts a request whose reply nobody awaits.
    bool postRequest(const QString &peer, int type, const QByteArray &pack);
    // Sends a request and turns the event loop until the reply; an invalid
    // value on time-out.
    QVariant query(const QString &peer, int type, const QByteArray &pack, bool wait, int waitMs);

    // Sends each file's content to the peer, which stores it where its file
    // target says. Files that cannot be read are skipped and counted.
    int sendFiles(const QString &peer, const QStringList &paths);
    // Sends the content of `localFile` as the file the sender knows as
    // `senderPath` (a station on another machine names its own paths).
    bool sendFile(const QString &peer, const QString &senderPath, const QString &localFile);
    void abortTransfers(const QString &peer);
    // Bytes still waiting to be written to the peer's connection.
    qint64 pendingBytes(const QString &peer) const;
    FileTarget fileTarget;
    // Paths written by received transfers, in order.
    QStringList receivedFiles;

    // Requests that reached a handler, and those dropped, as "type from
    // connection" lines, in order.
    QStringList handled;
    QStringList dropped;

private:
    struct Connection;
    void accept();
    void adopt(QTcpSocket *socket, bool outgoing);
    void onReadable(Connection *connection);
    void onHandshake(Connection *connection, const QByteArray &payload);
    void onMessage(Connection *connection, const QByteArray &payload);
    // A request or command from the connection, with its sender's facts.
    static Request incoming(const Connection *connection);
    void onRequest(Connection *connection, QDataStream &in);
    void onCommandFrame(Connection *connection, QDataStream &in);
    static QByteArray commandPayload(int type, const QByteArray &pack);
    void onReply(QDataStream &in);
    void onFile(Connection *connection, QDataStream &in);
    void reply(Connection *connection, int sequence, const QVariant &result, const QString &description);
    void refuse(Connection *connection, const char *why);
    void drop(Connection *connection);
    void writeFrame(Connection *connection, const QByteArray &payload);
    QByteArray proof(const char *side, const QByteArray &first, const QByteArray &second) const;
    Connection *find(const QString &peer) const;

    QString m_name;
    int m_role;
    QByteArray m_secret;
    QTcpServer *m_server;
    std::unique_ptr<QObject> m_context;
    std::vector<std::unique_ptr<Connection>> m_connections;
    QMap<int, Handler> m_handlers;
    struct Pending;
    QMap<int, std::shared_ptr<Pending>> m_pending;
    int m_nextSequence = 1;
};

} // namespace OvTest

#pragma once
// One peer's command channel: commands, requests and replies in the record
// envelope over one TCP socket. Before any of them the two sides pass the
// challenge and response of the station secret; a peer that fails, sends
// more than the receive bound without ending a record, or does not prove
// itself within 10 s is closed and logged with its address, and so is one
// without a secret that is not on this machine.
//
// Received requests go to the owner's request table: negative ids at once
// on this thread with the connection, the others on the main thread through
// the invoker, with the facts of this connection for their sender rules. A
// request with the poll flag is asked again every 100 ms until true or its
// wait (at most 120000 ms) is over; one poll of a type runs at a time.
//
// Lives on the thread of its socket; every member runs there.
#include "network/link/OvLinkHandshake.h"
#include "network/link/OvRequestConnection.h"

#include "datapack/OvDataPack.h"
#include "envelope/OvEnvelopeReader.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>
#include <QVariant>

#include <memory>

class OvConnection;
class OvConnectionOwner;
class OvNetFuture;
class QTcpSocket;

class OvCommandChannel : public QObject
{
    Q_OBJECT
public:
    using Side = OvLinkHandshake::Side;

    static constexpr qsizetype receiveCapacity = 64 * 1024 * 1024;
    static constexpr int identifyMs = 10000;
    static constexpr int longestWaitMs = 120000;
    static constexpr int unfollowedWaitMs = 1000;
    static constexpr int pollMs = 100;
    // Kept off a poll's wait for the reply's way back.
    static constexpr int replyMarginMs = 200;
    // Records sent before the challenge and response ended wait, up to this many.
    static constexpr int mostWaitingRecords = 4096;

    static constexpr const char *answeredText = "无";
    static constexpr const char *timeoutText = "请求超时";
    static constexpr const char *unknownText = "未注册消息类型，无法处理请求";
    static constexpr const char *unreadableText = "请求数据无法读取";
    static constexpr const char *busyText = "同类请求处理中";

    // Takes the socket (connected or connecting) and opens the challenge.
    OvCommandChannel(OvConnection *connection, QTcpSocket *socket, Side side);
    ~OvCommandChannel() override;

    void sendCommand(int type, const OvDataPack &pack);
    // Without a future the request waits 1000 ms and its reply is dropped.
    void sendRequest(QSharedPointer<OvNetFuture> future, int type, const OvDataPack &pack, bool poll);
    void sendReply(int sequence, const QVariant &result, const QString &text);

    QTcpSocket *socket() const { return m_socket; }
    // Whether the challenge and response passed.
    bool isOpen() const { return m_open; }
    // Whether the peer proved the station secret (false for a local peer
    // taken without a secret).
    bool isProven() const { return m_proven; }
    int pendingCount() const { return m_pending.size(); }
    // The facts a handler's sender rule is decided on.
    OvRequestConnection senderFacts() const;

Q_SIGNALS:
    void opened(bool proven);
    // The channel closed its socket for the reason given.
    void refused(const QString &why);

private Q_SLOTS:
    void onReadyRead();

private:
    OvConnectionOwner *owner() const;
    QString peerKey() const;
    QString peerText() const;
    void start();
    void takeHandshake(const QByteArray &record);
    void refuse(const QString &why);
    void expirePending();
    void writeRecord(const QByteArray &record);
    void writeNow(const QByteArray &record);
    void dispatch(const QByteArray &record);
    void onCommand(const QByteArray &record);
    void onRequest(const QByteArray &record);
    void onReply(const QByteArray &record);
    void answerHere(int sequence, int type, const OvDataPack &pack, bool poll, int waitMs);
    void answerOnMain(int sequence, int type, const OvDataPack &pack, bool poll, int waitMs);

    OvConnection *m_connection;
    QTcpSocket *m_socket;
    Side m_side;
    std::unique_ptr<OvLinkHandshake> m_handshake;  // made once the socket is connected
    OvEnvelopeReader m_reader;
    QTimer m_identify;
    bool m_open = false;
    bool m_proven = false;
    bool m_closed = false;
    QList<QByteArray> m_waiting;
    QMap<int, QSharedPointer<OvNetFuture>> m_pending;
    QSet<int> m_polling;
};

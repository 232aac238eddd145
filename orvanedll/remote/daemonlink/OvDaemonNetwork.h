#pragma once
// One end of the daemon link, living on the link thread. It first tries for
// a second to connect to the link's local socket; when nobody listens it
// listens itself, so whichever of the main program and the daemon starts
// first waits for the other. Every command that arrives is posted on the
// message bus under its own type as std::tuple<int, OvDataPack>; the link
// state is posted as 13001 (bool). After a loss both sides negotiate again.
//
// A connected socket is read on the read thread (see OvDaemonLinkReader),
// which posts the commands; requests and replies come back here.
//
// Only a process of this user may connect (its credentials are asked of the
// kernel); another is dropped with a log line. A record may not grow beyond
// maxRecordBytes: a peer that sends more loses the connection.
#include "remote/daemonlink/OvNetFuture.h"

#include "datapack/OvDataPack.h"

#include <QLocalSocket>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>

#include <atomic>
#include <functional>

class QLocalServer;
class QSocketNotifier;
class QThread;

namespace OvDaemonLib {

class OvDaemonLinkReader;

class OvDaemonNetwork : public QObject
{
    Q_OBJECT
public:
    enum Message { LinkState = 13001 };
    static constexpr int connectWaitMs = 1000;
    // How long one end waits for the other to finish taking the name.
    static constexpr int listenLockWaitMs = 3000;
    static constexpr qsizetype maxRecordBytes = 1024 * 1024;
    // The Base64 text of a record of maxRecordBytes, and its end mark.
    static constexpr qsizetype maxEnvelopeBytes = (maxRecordBytes + 2) / 3 * 4 + 2;
    // What an unregistered request is answered with.
    static QString unregisteredText();

    // Handlers of the requests by type, run on the main thread. Nothing
    // registers one yet, so every request gets the unregistered reply.
    using RequestHandler = std::function<QVariant(OvDataPack)>;
    static QMap<int, RequestHandler> &requestHandlers();

    // `busSender` is the sender the bus messages name (this endpoint when
    // null), so a receiver may listen to one link of several. `readThread`
    // is where a connected socket is read and its commands posted (this
    // endpoint's thread when null): the thread of the commands' handlers.
    explicit OvDaemonNetwork(const QString &name, QObject *busSender = nullptr, QThread *readThread = nullptr);
    ~OvDaemonNetwork() override;

    virtual void start();
    // Safe from any thread.
    virtual bool isConnected() const { return connected.load(); }
    virtual void sendCommand(int type, OvDataPack pack);
    virtual void sendRequest(QSharedPointer<OvDaemonLib::OvNetFuture> future, int type, OvDataPack pack);
    // The same with the pack already in its byte form: a pack handle shares
    // its data, so the owner writes it on the caller's thread. A command
    // goes on the socket at once from the calling thread (the owner's or
    // the link thread), without a hop to the link thread.
    void sendCommandBytes(int type, const QByteArray &payload);
    void sendRequestBytes(QSharedPointer<OvDaemonLib::OvNetFuture> future, int type, const QByteArray &payload);

    // True once the link's name is really taken. Safe from any thread: the
    // server answers "listening" while a bind that fails is under way.
    bool isListening() const { return listening.load(); }
    // The process id of the process at the other end, from the socket's
    // credentials; -1 without a connection. Safe from any thread.
    qint64 peerProcessId() const { return peerPid.load(); }

public Q_SLOTS:
    void connectSuccessed();

protected Q_SLOTS:
    virtual void onError(QLocalSocket::LocalSocketError error);
    virtual void onDisconnected();

private:
    friend class OvDaemonLinkReader;

    void tearDown();
    void closeSocket();
    bool connectToListener();
    void listen();
    bool listenOnName();
    void acceptConnections();
    bool admit(QLocalSocket *candidate);
    // Hands the connected socket over to a reader on the read thread.
    void linkUp(QLocalSocket *link);
    void postLinkState(bool up);
    void expirePending();
    void handleRequest(const QByteArray &record);
    void handleReply(const QByteArray &record);
    void writeReply(qint32 sequence, qint32 type, const QVariant &result, const QString &text);
    void writeRecord(const QByteArray &record);
    // Writes go straight on the connection's descriptor under a lock, from
    // whichever thread sends; what the socket does not take at once waits
    // in `spill` for the link thread's write notifier, so the order holds.
    // The descriptor is this end's own copy of the reader's: the reader's
    // socket closes its own when the peer goes, before this end hears of
    // it, and a number closed there may already name another file.
    void openWrites(qintptr socketDescriptor);
    void closeWrites();
    bool writeDirect(const QByteArray &wire);
    void writeSpill();
    // What a peer that stops reading may leave waiting before it is dropped.
    static constexpr qsizetype maxSpillBytes = 64 * 1024 * 1024;

    QString name;
    QLocalServer *server = nullptr;
    // The client socket while it connects; a connected one is the reader's.
    QLocalSocket *socket = nullptr;
    QThread *readThread;
    OvDaemonLinkReader *reader = nullptr;
    // The number of the reader's connection: what a reader forwards after
    // its connection was let go finds another number and is dropped.
    quint64 connection = 0;
    QMap<int, QSharedPointer<OvDaemonLib::OvNetFuture>> pending;
    QObject *busSender;
    std::atomic<bool> connected{false};
    std::atomic<bool> listening{false};
    std::atomic<qint64> peerPid{-1};
    QMutex writeLock;
    qintptr writeFd = -1;
    QByteArray spill;
    bool spillOverflowed = false;
    QSocketNotifier *writable = nullptr;
};

} // namespace OvDaemonLib

#include "remote/daemonlink/OvDaemonNetwork.h"

#include "remote/daemonlink/OvDaemonLinkLog.h"
#include "remote/daemonlink/OvDaemonLinkReader.h"
#include "remote/daemonlink/OvDaemonLinkRecords.h"

#include "envelope/OvRecordEnvelope.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvRequestSequence.h"
#include "process/OvLocalPeer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QTime>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <tuple>

namespace OvDaemonLib {

namespace {

constexpr int defaultRequestWaitMs = 1000;

} // namespace

QString OvDaemonNetwork::unregisteredText()
{
    return QStringLiteral("未注册消息类型，无法处理请求");
}

QMap<int, OvDaemonNetwork::RequestHandler> &OvDaemonNetwork::requestHandlers()
{
    static QMap<int, RequestHandler> handlers;
    return handlers;
}

OvDaemonNetwork::OvDaemonNetwork(const QString &name, QObject *busSender, QThread *readThread)
    : name(name), readThread(readThread), busSender(busSender ? busSender : this)
{
}

OvDaemonNetwork::~OvDaemonNetwork()
{
    tearDown();
}

void OvDaemonNetwork::start()
{
    tearDown();
    if (!connectToListener())
        listen();
}

bool OvDaemonNetwork::connectToListener()
{
    closeSocket();
    auto *candidate = new QLocalSocket(this);
    // Queued: a local socket connects within connectToServer, and the
    // socket is handed over only once that call has returned. A connection
    // made here is taken at once, and the queued call then finds none.
    connect(candidate, &QLocalSocket::connected, this, &OvDaemonNetwork::connectSuccessed, Qt::QueuedConnection);
    connect(candidate, &QLocalSocket::errorOccurred, this, &OvDaemonNetwork::onError);
    socket = candidate;
    candidate->connectToServer(name, QIODevice::ReadWrite);
    if (candidate->state() != QLocalSocket::ConnectedState && !candidate->waitForConnected(connectWaitMs))
        return false;
    // A listener is there, even one that is refused: this end does not
    // listen in its place.
    connectSuccessed();
    return true;
}

void OvDaemonNetwork::tearDown()
{
    // The name goes first: a peer that sees the connection end and tries
    // again at once must find nobody listening, not a server about to close
    // that would take it and drop it.
    listening = false;
    if (server) {
        server->close();
        QLocalServer::removeServer(server->fullServerName());
        server->disconnect(this);
        delete server;
        server = nullptr;
    }
    closeSocket();
}

void OvDaemonNetwork::closeSocket()
{
    connected = false;
    peerPid = -1;
    if (reader) {
        // Detached first: the reader then tells nothing of the end that
        // closing the writes brings about.
        reader->release();
        reader = nullptr;
        ++connection;
        closeWrites();
        expirePending();
    }
    if (!socket)
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    socket = nullptr;
}

void OvDaemonNetwork::expirePending()
{
    // No reply comes over a connection that is gone. A copy: each future
    // leaves the table as it finishes.
    const auto waiting = pending.values();
    for (const QSharedPointer<OvNetFuture> &future : waiting)
        future->expire();
}

void OvDaemonNetwork::listen()
{
    // Both ends may come here at once (both started together, or one
    // listens again while the other restarts): taking the name, joining a
    // live listener and clearing a dead one's socket file happen under one
    // lock beside the socket, so neither takes a live listener's name away.
    QLockFile guard(name + QStringLiteral(".lock"));
    guard.tryLock(listenLockWaitMs);
    server = new QLocalServer(this);
    connect(server, &QLocalServer::newConnection, this, &OvDaemonNetwork::acceptConnections);
    // Qt's access options make it bind elsewhere and rename the socket over
    // the name; a plain bind refuses a name in use. The socket is then made
    // this user's alone (its folder already is).
    server->setSocketOptions(QLocalServer::NoOptions);
    if (listenOnName())
        return;
    if (server->serverError() == QAbstractSocket::AddressInUseError) {
        // A live listener's name is joined; a name that refuses is a dead
        // listener's socket file.
        if (connectToListener()) {
            delete server;
            server = nullptr;
            return;
        }
        QLocalServer::removeServer(name);
        if (listenOnName())
            return;
    }
    qCDebug(lcDaemonLink).noquote() << "Application QLocalServer listen:" << name << " failed!"
                                    << server->errorString();
    delete server;
    server = nullptr;
}

bool OvDaemonNetwork::listenOnName()
{
    if (!server->listen(name))
        return false;
    QFile::setPermissions(server->fullServerName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    listening = true;
    return true;
}

void OvDaemonNetwork::acceptConnections()
{
    while (server && server->hasPendingConnections()) {
        QLocalSocket *candidate = server->nextPendingConnection();
        if (!admit(candidate))
            continue;
        closeSocket();
        // The server parents what it accepts; the socket must outlive a
        // server that a renegotiation tears down.
        candidate->setParent(nullptr);
        linkUp(candidate);
    }
}

bool OvDaemonNetwork::admit(QLocalSocket *candidate)
{
    if (!candidate)
        return false;
    if (OvLocalPeer::isSameUser(candidate->socketDescriptor()))
        return true;
    qCWarning(lcDaemonLink).noquote() << "Refused a daemon-link connection of a process of another user (pid"
                                      << OvLocalPeer::processId(candidate->socketDescriptor()) << ")";
    candidate->abort();
    candidate->deleteLater();
    return false;
}

void OvDaemonNetwork::connectSuccessed()
{
    // Only a client socket that is connected and not yet handed over.
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    // The socket file sits in this user's private folder; a listener of
    // another user is refused all the same.
    if (!OvLocalPeer::isSameUser(socket->socketDescriptor())) {
        qCWarning(lcDaemonLink) << "The daemon-link listener runs as another user; the link stays down";
        socket->abort();
        return;
    }
    qCDebug(lcDaemonLink) << "连接服务器成功";
    QLocalSocket *link = socket;
    socket = nullptr;
    link->disconnect(this);
    link->setParent(nullptr);
    linkUp(link);
}

void OvDaemonNetwork::linkUp(QLocalSocket *link)
{
    const qintptr descriptor = link->socketDescriptor();
    openWrites(descriptor);
    peerPid = OvLocalPeer::processId(descriptor);
    connected = true;
    // Posted before the reader can post a command of this connection.
    postLinkState(true);
    reader = new OvDaemonLinkReader(link, this, ++connection, busSender, readThread ? readThread : thread());
}

void OvDaemonNetwork::postLinkState(bool up)
{
    OvMsgEngine::instance()->sendMessage(busSender, LinkState, up, true);
}

void OvDaemonNetwork::onDisconnected()
{
    const bool wasUp = connected.exchange(false);
    if (wasUp)
        postLinkState(false);
    // Renegotiate: try to connect for a second, then listen.
    QMetaObject::invokeMethod(this, &OvDaemonNetwork::start, Qt::QueuedConnection);
}

void OvDaemonNetwork::onError(QLocalSocket::LocalSocketError error)
{
    qCCritical(lcDaemonLink) << "abort :" << error;
}

void OvDaemonNetwork::handleRequest(const QByteArray &record)
{
    OvDaemonLinkRecords::Request request;
    OvDataPack pack;
    if (!OvDaemonLinkRecords::read(record, request) || !OvDataPack::tryFromByteArray(request.payload, pack)) {
        qCWarning(lcDaemonLink) << "Dropped a daemon-link request that does not read";
        return;
    }
    qCDebug(lcDaemonLink).noquote() << "[Recv-Request]" << " 序号:" << request.sequence
                                    << " 消息类型:" << request.type;
    const RequestHandler handler = requestHandlers().value(request.type);
    InvokerHelper *mainInvoker = InvokerHelper::instance();
    if (!handler || !mainInvoker) {
        qCCritical(lcDaemonLink).noquote() << "[Send-Reply]]" << " 序号:" << request.sequence << " 结果: "
                                           << unregisteredText();
        writeReply(request.sequence, request.type, QVariant(), unregisteredText());
        return;
    }
    auto future = QSharedPointer<OvNetFuture>::create(request.waitMs);
    future->moveToThread(mainInvoker->ownerThread());
    const qint32 sequence = request.sequence;
    const qint32 type = request.type;
    connect(future.data(), &OvNetFuture::finished, this, [this, sequence, type](const QVariant &result) {
        if (OvNetFuture::isTimeout(result))
            return;
        qCDebug(lcDaemonLink).noquote() << "[Send-Reply]" << " 序号:" << sequence << " 结果:" << result.toString();
        writeReply(sequence, type, result, QString());
    });
    mainInvoker->invokeAction([future, handler, pack] { future->setResult(handler(pack)); });
}

void OvDaemonNetwork::handleReply(const QByteArray &record)
{
    OvDaemonLinkRecords::Reply reply;
    if (!OvDaemonLinkRecords::read(record, reply)) {
        qCWarning(lcDaemonLink) << "Dropped a daemon-link reply that does not read";
        return;
    }
    qCDebug(lcDaemonLink).noquote() << "[Recv-Reply]" << " 序号:" << reply.sequence << " 消息类型:" << reply.type
                                    << " 结果:" << reply.result.toString();
    const QSharedPointer<OvNetFuture> future = pending.value(reply.sequence);
    if (future)
        future->setResult(reply.result);
}

void OvDaemonNetwork::writeReply(qint32 sequence, qint32 type, const QVariant &result, const QString &text)
{
    if (!connected.load())
        return;
    writeRecord(OvDaemonLinkRecords::write(
        OvDaemonLinkRecords::Reply{sequence, type, result, QTime::currentTime(), text}));
}

void OvDaemonNetwork::sendCommand(int type, OvDataPack pack)
{
    sendCommandBytes(type, OvDataPack::toByteArray(pack));
}

void OvDaemonNetwork::sendCommandBytes(int type, const QByteArray &payload)
{
    if (!connected.load())
        return;
    qCDebug(lcDaemonLink).noquote() << "[Command-Send]" << " 消息类型:" << type << " 数据: 略";
    writeDirect(OvDaemonLinkRecords::envelopeOf(type, payload));
}

void OvDaemonNetwork::sendRequest(QSharedPointer<OvNetFuture> future, int type, OvDataPack pack)
{
    sendRequestBytes(std::move(future), type, OvDataPack::toByteArray(pack));
}

void OvDaemonNetwork::sendRequestBytes(QSharedPointer<OvNetFuture> future, int type, const QByteArray &payload)
{
    if (!connected.load())
        return;
    const int sequence = OvRequestSequence::next();
    qCDebug(lcDaemonLink).noquote() << "[Send-Request]" << " 序号:" << sequence << " 消息类型:" << type;
    const int waitMs = future ? future->waitTime() : defaultRequestWaitMs;
    writeRecord(OvDaemonLinkRecords::write(
        OvDaemonLinkRecords::Request{sequence, type, payload, waitMs, QTime::currentTime()}));
    if (!future)
        return;
    // It expires when the connection goes (expirePending).
    pending.insert(sequence, future);
    connect(future.data(), &OvNetFuture::finished, this, [this, sequence] { pending.remove(sequence); });
}

void OvDaemonNetwork::writeRecord(const QByteArray &record)
{
    writeDirect(OvRecordEnvelope::wrap(record));
}

void OvDaemonNetwork::openWrites(qintptr socketDescriptor)
{
    const int fd = ::fcntl(int(socketDescriptor), F_DUPFD_CLOEXEC, 0);
    QMutexLocker locker(&writeLock);
    writeFd = fd;
    spill.clear();
    spillOverflowed = false;
    delete writable;
    writable = nullptr;
    if (fd < 0) {
        // Out of descriptors: nothing can be written, so the link drops.
        qCWarning(lcDaemonLink) << "The daemon link cannot write:" << qt_error_string(errno);
        ::shutdown(int(socketDescriptor), SHUT_RDWR);
        return;
    }
    writable = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    writable->setEnabled(false);
    connect(writable, &QSocketNotifier::activated, this, &OvDaemonNetwork::writeSpill);
}

void OvDaemonNetwork::closeWrites()
{
    // What was written last (a program's goodbye) leaves before the socket
    // closes, even on a loaded machine; a stuck peer holds this for 2 s at most.
    QElapsedTimer flushing;
    flushing.start();
    for (;;) {
        qintptr fd = -1;
        {
            QMutexLocker locker(&writeLock);
            if (spill.isEmpty() || writeFd < 0 || spillOverflowed)
                break;
            fd = writeFd;
        }
        const qint64 left = 2000 - flushing.elapsed();
        pollfd ready{int(fd), POLLOUT, 0};
        if (left <= 0 || ::poll(&ready, 1, int(qMin<qint64>(left, 100))) < 0 || (ready.revents & (POLLERR | POLLHUP)))
            break;
        writeSpill();
    }
    QMutexLocker locker(&writeLock);
    delete writable;
    writable = nullptr;
    if (writeFd >= 0) {
        // The peer sees the end at once, whenever the reader's thread
        // gets to closing its socket.
        ::shutdown(int(writeFd), SHUT_RDWR);
        ::close(int(writeFd));
    }
    writeFd = -1;
    spill.clear();
}

bool OvDaemonNetwork::writeDirect(const QByteArray &wire)
{
    QMutexLocker locker(&writeLock);
    if (writeFd < 0 || spillOverflowed)
        return false;
    qsizetype sent = 0;
    if (spill.isEmpty()) {
        const ssize_t n = ::send(int(writeFd), wire.constData(), size_t(wire.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        // A closed peer shows on the read side, which renegotiates.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        sent = n < 0 ? 0 : n;
        if (sent == wire.size())
            return true;
    }
    if (spill.size() + (wire.size() - sent) > maxSpillBytes) {
        // The peer has stopped reading: the link drops rather than grow.
        spillOverflowed = true;
        spill.clear();
        qCWarning(lcDaemonLink) << "The other end of the daemon link takes nothing; the connection is closed";
        // The reader sees the end and tells it as the peer's going.
        ::shutdown(int(writeFd), SHUT_RDWR);
        return false;
    }
    const bool wasEmpty = spill.isEmpty();
    spill.append(wire.constData() + sent, int(wire.size() - sent));
    if (wasEmpty) {
        // Queued even on the link thread: this holds the lock.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMutexLocker again(&writeLock);
                if (writable && !spill.isEmpty())
                    writable->setEnabled(true);
            },
            Qt::QueuedConnection);
    }
    return true;
}

void OvDaemonNetwork::writeSpill()
{
    QMutexLocker locker(&writeLock);
    if (writeFd >= 0 && !spill.isEmpty()) {
        const ssize_t n = ::send(int(writeFd), spill.constData(), size_t(spill.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0)
            spill.remove(0, int(n));
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            spill.clear();
    }
    if (writable)
        writable->setEnabled(!spill.isEmpty());
}

} // namespace OvDaemonLib

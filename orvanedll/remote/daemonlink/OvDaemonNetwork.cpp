#include "remote/daemonlink/OvDaemonNetwork.h"

#include "remote/daemonlink/OvDaemonLinkLog.h"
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
#include <poll.h>
#include <sys/socket.h>

#include <tuple>

namespace OvDaemonLib {

namespace {

// Base64 text of a record of maxRecordBytes, and its end mark.
constexpr qsizetype envelopeCapacity = (OvDaemonNetwork::maxRecordBytes + 2) / 3 * 4 + 2;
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

OvDaemonNetwork::OvDaemonNetwork(const QString &name, QObject *busSender)
    : name(name), receiveBuffer(envelopeCapacity), busSender(busSender ? busSender : this)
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
    connect(candidate, &QLocalSocket::connected, this, &OvDaemonNetwork::connectSuccessed);
    watch(candidate);
    socket = candidate;
    candidate->connectToServer(name, QIODevice::ReadWrite);
    return candidate->waitForConnected(connectWaitMs);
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
    receiveBuffer = OvEnvelopeReader(envelopeCapacity);
    if (!socket)
        return;
    socket->disconnect(this);
    closeWrites();
    socket->abort();
    socket->deleteLater();
    socket = nullptr;
}

void OvDaemonNetwork::watch(QLocalSocket *candidate)
{
    connect(candidate, &QLocalSocket::readyRead, this, &OvDaemonNetwork::onReadyRead);
    connect(candidate, &QLocalSocket::errorOccurred, this, &OvDaemonNetwork::onError);
    connect(candidate, &QLocalSocket::disconnected, this, &OvDaemonNetwork::onDisconnected);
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
        candidate->setParent(this);
        socket = candidate;
        watch(socket);
        linkUp();
        if (socket && socket->bytesAvailable() > 0)
            onReadyRead();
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
    // The socket file sits in this user's private folder; a listener of
    // another user is refused all the same.
    if (!socket || !OvLocalPeer::isSameUser(socket->socketDescriptor())) {
        qCWarning(lcDaemonLink) << "The daemon-link listener runs as another user; the link stays down";
        if (socket)
            socket->abort();
        return;
    }
    qCDebug(lcDaemonLink) << "连接服务器成功";
    linkUp();
}

void OvDaemonNetwork::linkUp()
{
    openWrites();
    peerPid = OvLocalPeer::processId(socket->socketDescriptor());
    connected = true;
    postLinkState(true);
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

void OvDaemonNetwork::onReadyRead()
{
    if (!socket)
        return;
    receiveBuffer.append(socket->readAll());
    QByteArray record;
    for (;;) {
        switch (receiveBuffer.next(&record)) {
        case OvEnvelopeReader::Status::Record:
            handleRecord(record);
            if (!socket)
                return;
            continue;
        case OvEnvelopeReader::Status::HeartBeat:
            continue;
        case OvEnvelopeReader::Status::Invalid:
            qCWarning(lcDaemonLink) << "Dropped a daemon-link record that is not Base64";
            continue;
        case OvEnvelopeReader::Status::Overflow:
            qCWarning(lcDaemonLink) << "A daemon-link record grew beyond" << maxRecordBytes
                                    << "bytes; the connection is closed";
            socket->abort();
            return;
        case OvEnvelopeReader::Status::NeedMore:
            return;
        }
    }
}

void OvDaemonNetwork::handleRecord(const QByteArray &record)
{
    qint32 kind = -1;
    if (!OvDaemonLinkRecords::kindOf(record, kind))
        return;
    switch (kind) {
    case OvDaemonLinkRecords::CommandKind:
        return handleCommand(record);
    case OvDaemonLinkRecords::RequestKind:
        return handleRequest(record);
    case OvDaemonLinkRecords::ReplyKind:
        return handleReply(record);
    default:
        return;
    }
}

void OvDaemonNetwork::handleCommand(const QByteArray &record)
{
    OvDaemonLinkRecords::Command command;
    OvDataPack pack;
    QString problem;
    // The pack is read from the record in place: it copies what it keeps.
    if (!OvDaemonLinkRecords::readInPlace(record, command)
        || !OvDataPack::tryFromByteArray(command.payload, pack, &problem)) {
        qCWarning(lcDaemonLink).noquote() << "Dropped a daemon-link command that does not read:" << problem;
        return;
    }
    qCDebug(lcDaemonLink).noquote() << "[Command-Recv]" << " 消息类型:" << command.type << " 数据: 略";
    // The link state is this end's own word; a peer cannot post it.
    if (command.type == LinkState || !OvMsgEngine::isValidId(command.type)) {
        qCWarning(lcDaemonLink) << "Dropped a daemon-link command of type" << command.type;
        return;
    }
    OvMsgEngine::instance()->sendMessage(busSender, command.type, std::tuple<int, OvDataPack>(command.type, pack),
                                         true);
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
    if (!socket)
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
    if (!socket)
        return;
    const int sequence = OvRequestSequence::next();
    qCDebug(lcDaemonLink).noquote() << "[Send-Request]" << " 序号:" << sequence << " 消息类型:" << type;
    const int waitMs = future ? future->waitTime() : defaultRequestWaitMs;
    writeRecord(OvDaemonLinkRecords::write(
        OvDaemonLinkRecords::Request{sequence, type, payload, waitMs, QTime::currentTime()}));
    if (!future)
        return;
    pending.insert(sequence, future);
    OvNetFuture *raw = future.data();
    connect(socket, &QLocalSocket::disconnected, raw, &OvNetFuture::expire);
    connect(raw, &OvNetFuture::finished, this, [this, sequence] { pending.remove(sequence); });
}

void OvDaemonNetwork::writeRecord(const QByteArray &record)
{
    writeDirect(OvRecordEnvelope::wrap(record));
}

void OvDaemonNetwork::openWrites()
{
    const qintptr fd = socket->socketDescriptor();
    QMutexLocker locker(&writeLock);
    writeFd = fd;
    spill.clear();
    spillOverflowed = false;
    delete writable;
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
    writeFd = -1;
    spill.clear();
    delete writable;
    writable = nullptr;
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
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (socket)
                    socket->abort();
            },
            Qt::QueuedConnection);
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

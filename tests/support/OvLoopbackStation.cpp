#include "support/OvLoopbackStation.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace OvTest {

namespace {

// Message kinds: the station messages, then the handshake's own.
enum Kind : qint32 { Command = 0, RequestKind = 1, Reply = 2, File = 3, Hello = 10, Proof = 11 };
constexpr int nonceBytes = 32;
constexpr int pollMs = 100;

QByteArray randomNonce()
{
    QByteArray nonce(nonceBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(nonce.data()), nonceBytes / 4);
    return nonce;
}

} // namespace

struct LoopbackStation::Connection
{
    QTcpSocket *socket = nullptr;
    QByteArray buffer;
    QString name;
    QString address;
    int role = 0;
    bool outgoing = false;
    QByteArray ownNonce;
    QByteArray peerNonce;
    bool ended = false;    // handshake over, proven or not
    bool proven = false;
    bool closing = false;
};

struct LoopbackStation::Pending
{
    ReplyCallback done;
    QTimer *timer = nullptr;
};

LoopbackStation::LoopbackStation(const QString &name, int role, const QByteArray &secret)
    : m_name(name), m_role(role), m_secret(secret), m_context(new QObject)
{
    m_server = new QTcpServer(m_context.get());
    QObject::connect(m_server, &QTcpServer::newConnection, m_context.get(), [this] { accept(); });
    m_server->listen(QHostAddress::LocalHost, 0);
}

LoopbackStation::~LoopbackStation()
{
    for (auto &pending : m_pending)
        delete pending->timer;
    m_pending.clear();
    for (auto &connection : m_connections) {
        connection->closing = true;
        connection->socket->disconnect();
        connection->socket->abort();
        delete connection->socket;
    }
    m_connections.clear();
}

quint16 LoopbackStation::port() const
{
    return m_server->serverPort();
}

void LoopbackStation::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection())
        adopt(socket, false);
}

void LoopbackStation::adopt(QTcpSocket *socket, bool outgoing)
{
    socket->setParent(nullptr);
    auto connection = std::make_unique<Connection>();
    Connection *raw = connection.get();
    raw->socket = socket;
    raw->outgoing = outgoing;
    raw->ownNonce = randomNonce();
    m_connections.push_back(std::move(connection));
    auto sendHello = [this, raw] {
        // Station messages are small and often sent back to back (a reply,
        // then the next report): none waits for the peer's acknowledgement.
        raw->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        raw->address = raw->socket->peerAddress().toString();
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << qint32(Hello) << m_name << qint32(m_role) << raw->ownNonce;
        writeFrame(raw, payload);
    };
    QObject::connect(socket, &QTcpSocket::readyRead, m_context.get(), [this, raw] { onReadable(raw); });
    QObject::connect(socket, &QTcpSocket::disconnected, m_context.get(), [this, raw] { drop(raw); });
    if (outgoing) {
        QObject::connect(socket, &QTcpSocket::connected, m_context.get(), sendHello);
        QObject::connect(socket, &QTcpSocket::errorOccurred, m_context.get(), [this, raw] {
            if (!raw->ended)
                drop(raw);
        });
    } else {
        sendHello();
    }
}

void LoopbackStation::connectTo(quint16 port)
{
    auto *socket = new QTcpSocket;
    adopt(socket, true);
    socket->connectToHost(QHostAddress::LocalHost, port);
}

bool LoopbackStation::join(quint16 port, int timeoutMs)
{
    connectTo(port);
    Connection *connection = m_connections.back().get();
    // A refused connection is dropped from the list while the loop turns.
    auto alive = [this, connection] {
        for (const auto &held : m_connections)
            if (held.get() == connection && !connection->closing)
                return true;
        return false;
    };
    turnEventsUntil([&] { return !alive() || connection->ended; }, timeoutMs);
    return alive() && connection->ended && connection->proven;
}

int LoopbackStation::greetedConnections() const
{
    int count = 0;
    for (const auto &connection : m_connections)
        count += !connection->closing && !connection->peerNonce.isEmpty();
    return count;
}

void LoopbackStation::writeFrame(Connection *connection, const QByteArray &payload)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    connection->socket->write(frame + payload);
}

void LoopbackStation::onReadable(Connection *connection)
{
    connection->buffer += connection->socket->readAll();
    while (!connection->closing && connection->buffer.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(connection->buffer.constData());
        if (length > quint32(maxFrameBytes)) {
            refuse(connection, "a frame longer than the limit");
            return;
        }
        if (quint32(connection->buffer.size()) < 4 + length)
            return;
        const QByteArray payload = connection->buffer.mid(4, int(length));
        connection->buffer.remove(0, int(4 + length));
        if (!connection->ended)
            onHandshake(connection, payload);
        else
            onMessage(connection, payload);
    }
}

QByteArray LoopbackStation::proof(const char *side, const QByteArray &first, const QByteArray &second) const
{
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, m_secret);
    code.addData(side);
    code.addData(first);
    code.addData(second);
    return code.result();
}

void LoopbackStation::onHandshake(Connection *connection, const QByteArray &payload)
{
    QDataStream in(payload);
    qint32 kind = -1;
    in >> kind;
    if (kind == Hello && connection->peerNonce.isEmpty()) {
        qint32 role = 0;
        in >> connection->name >> role >> connection->peerNonce;
        connection->role = role;
        if (in.status() != QDataStream::Ok || connection->peerNonce.size() != nonceBytes || connection->name.isEmpty()) {
            refuse(connection, "a malformed greeting");
            return;
        }
        if (connection->outgoing) {
            QByteArray answer;
            QDataStream out(&answer, QIODevice::WriteOnly);
            out << qint32(Proof) << proof("join", connection->peerNonce, connection->ownNonce);
            writeFrame(connection, answer);
        }
        return;
    }
    if (kind != Proof || connection->peerNonce.isEmpty()) {
        refuse(connection, "a message before the handshake");
        return;
    }
    QByteArray received;
    in >> received;
    const QByteArray expected = connection->outgoing ? proof("accept", connection->ownNonce, connection->peerNonce)
                                                     : proof("join", connection->ownNonce, connection->peerNonce);
    const bool matches = !m_secret.isEmpty() && received.size() == expected.size() &&
                         QByteArray(received).compare(expected) == 0;
    if (!matches && !m_secret.isEmpty()) {
        refuse(connection, "its connection did not prove the station secret");
        return;
    }
    if (!connection->outgoing) {
        QByteArray answer;
        QDataStream out(&answer, QIODevice::WriteOnly);
        out << qint32(Proof) << proof("accept", connection->peerNonce, connection->ownNonce);
        writeFrame(connection, answer);
    }
    // Without a secret only this machine connects; its peers are not proven.
    connection->proven = matches;
    connection->ended = true;
    if (onPeer)
        onPeer(connection->name, true, connection->proven);
}

void LoopbackStation::refuse(Connection *connection, const char *why)
{
    qWarning("Station %s refused the connection of %s from %s:%d: %s", qPrintable(m_name),
             qPrintable(connection->name.isEmpty() ? QStringLiteral("?") : connection->name),
             qPrintable(connection->address), int(connection->socket->peerPort()), why);
    const bool tell = !connection->ended && !connection->name.isEmpty();
    connection->ended = true;
    connection->proven = false;
    if (tell && onPeer)
        onPeer(connection->name, true, false);
    drop(connection);
}

void LoopbackStation::drop(Connection *connection)
{
    if (connection->closing)
        return;
    connection->closing = true;
    const QString name = connection->name;
    const bool wasOpen = connection->ended && connection->proven;
    connection->socket->disconnect();
    connection->socket->abort();
    // The connection may be in the middle of reading a frame: it goes away
    // after the current event.
    QTimer::singleShot(0, m_context.get(), [this, connection] {
        for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
            if (it->get() == connection) {
                delete connection->socket;
                m_connections.erase(it);
                break;
            }
        }
    });
    if (wasOpen && onPeer)
        onPeer(name, false, false);
}

void LoopbackStation::onMessage(Connection *connection, const QByteArray &payload)
{
    QDataStream in(payload);
    qint32 kind = -1;
    in >> kind;
    if (kind == Reply) {
        onReply(in);
        return;
    }
    if (!connection->proven && !deliverUnproven) {
        qWarning("Station %s dropped a message of kind %d from %s: it did not prove the station secret",
                 qPrintable(m_name), int(kind), qPrintable(connection->name));
        dropped.append(QStringLiteral("%1 from %2").arg(kind).arg(connection->name));
        return;
    }
    if (kind == RequestKind)
        onRequest(connection, in);
    else if (kind == Command)
        onCommandFrame(connection, in);
    else if (kind == File)
        onFile(connection, in);
}

void LoopbackStation::onCommandFrame(Connection *connection, QDataStream &in)
{
    qint32 type = 0;
    Request command = incoming(connection);
    in >> type >> command.pack;
    if (in.status() != QDataStream::Ok)
        return;
    command.type = type;
    if (onCommand)
        onCommand(command);
}

QByteArray LoopbackStation::commandPayload(int type, const QByteArray &pack)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(Command) << qint32(type) << pack;
    return payload;
}

int LoopbackStation::sendCommand(int roleMask, int type, const QByteArray &pack)
{
    const QByteArray payload = commandPayload(type, pack);
    int reached = 0;
    for (const auto &connection : m_connections) {
        if (connection->ended && connection->proven && !connection->closing && (connection->role & roleMask)) {
            writeFrame(connection.get(), payload);
            ++reached;
        }
    }
    return reached;
}

int LoopbackStation::sendCommandToEveryone(int type, const QByteArray &pack)
{
    const QByteArray payload = commandPayload(type, pack);
    int sent = 0;
    for (const auto &connection : m_connections) {
        if (!connection->closing && connection->socket->state() == QAbstractSocket::ConnectedState) {
            writeFrame(connection.get(), payload);
            ++sent;
        }
    }
    return sent;
}

LoopbackStation::Request LoopbackStation::incoming(const Connection *connection)
{
    Request request;
    request.connection = connection->name;
    request.peerAddress = connection->address;
    request.role = connection->role;
    request.proven = connection->proven;
    return request;
}

void LoopbackStation::onRequest(Connection *connection, QDataStream &in)
{
    qint32 sequence = 0, type = 0, waitMs = 0;
    bool wait = false;
    qint64 time = 0;
    Request request = incoming(connection);
    in >> sequence >> type >> request.pack >> wait >> waitMs >> time;
    if (in.status() != QDataStream::Ok)
        return;
    request.type = type;
    request.wait = wait;
    request.waitMs = qMax(0, int(waitMs));
    handled.append(QStringLiteral("%1 from %2").arg(type).arg(connection->name));
    if (unanswered.contains(type))
        return;
    const auto handler = m_handlers.constFind(type);
    if (handler == m_handlers.constEnd()) {
        reply(connection, sequence, QVariant(), QString::fromUtf8(unknownRequestText));
        return;
    }
    if (!wait) {
        reply(connection, sequence, (*handler)(request), QStringLiteral("无"));
        return;
    }
    // A waiting request asks its handler again every 100 ms until it agrees
    // or the wait is over.
    auto *poll = new QTimer(m_context.get());
    QElapsedTimer *clock = new QElapsedTimer;
    clock->start();
    const QString peer = connection->name;
    const Handler run = *handler;
    QObject::connect(poll, &QTimer::timeout, m_context.get(), [this, poll, clock, peer, run, request, sequence] {
        const bool agreed = run(request).toBool();
        if (!agreed && clock->elapsed() + pollMs < request.waitMs)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (Connection *target = find(peer))
            reply(target, sequence, agreed, QStringLiteral("无"));
    });
    poll->start(pollMs);
}

void LoopbackStation::reply(Connection *connection, int sequence, const QVariant &result, const QString &description)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(Reply) << qint32(sequence) << result << QDateTime::currentMSecsSinceEpoch() << description;
    writeFrame(connection, payload);
}

void LoopbackStation::onReply(QDataStream &in)
{
    qint32 sequence = 0;
    QVariant result;
    in >> sequence >> result;
    const auto pending = m_pending.take(sequence);
    if (!pending)
        return;
    delete pending->timer;
    if (pending->done)
        pending->done(result, true);
}

void LoopbackStation::onFile(Connection *connection, QDataStream &in)
{
    QString senderPath;
    QByteArray content;
    in >> senderPath >> content;
    if (in.status() != QDataStream::Ok)
        return;
    const QString target = fileTarget ? fileTarget(connection->name, senderPath) : QString();
    if (target.isEmpty()) {
        qWarning("Station %s has no place for %s from %s", qPrintable(m_name), qPrintable(senderPath),
                 qPrintable(connection->name));
        return;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        receivedFiles.append(target);
}

LoopbackStation::Connection *LoopbackStation::find(const QString &peer) const
{
    for (const auto &connection : m_connections)
        if (connection->ended && !connection->closing && connection->name == peer)
            return connection.get();
    return nullptr;
}

QStringList LoopbackStation::connectionNames(int roleMask) const
{
    QStringList names;
    for (const auto &connection : m_connections)
        if (connection->ended && !connection->closing && (connection->role & roleMask) &&
            !names.contains(connection->name))
            names.append(connection->name);
    return names;
}

bool LoopbackStation::isConnected(const QString &peer) const
{
    return find(peer) != nullptr;
}

bool LoopbackStation::isProven(const QString &peer) const
{
    const Connection *connection = find(peer);
    return connection && connection->proven;
}

int LoopbackStation::peerRole(const QString &peer) const
{
    const Connection *connection = find(peer);
    return connection ? connection->role : 0;
}

QString LoopbackStation::peerAddress(const QString &peer) const
{
    const Connection *connection = find(peer);
    return connection ? connection->address : QString();
}

bool LoopbackStation::sendRequest(const QString &peer, int type, const QByteArray &pack, bool wait, int waitMs,
                                  ReplyCallback done)
{
    Connection *connection = find(peer);
    if (!connection)
        return false;
    const int sequence = m_nextSequence++;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(RequestKind) << qint32(sequence) << qint32(type) << pack << wait << qint32(waitMs)
        << QDateTime::currentMSecsSinceEpoch();
    if (done) {
        auto pending = std::make_shared<Pending>();
        pending->done = std::move(done);
        pending->timer = new QTimer;
        pending->timer->setSingleShot(true);
        QObject::connect(pending->timer, &QTimer::timeout, m_context.get(), [this, sequence] {
            const auto expired = m_pending.take(sequence);
            if (!expired)
                return;
            expired->timer->deleteLater();
            expired->done(QVariant(), false);
        });
        // The reply of a waiting request comes at the end of its wait.
        pending->timer->start(waitMs + (wait ? pollMs * 5 : 0));
        m_pending.insert(sequence, pending);
    }
    writeFrame(connection, payload);
    return true;
}

bool LoopbackStation::postRequest(const QString &peer, int type, const QByteArray &pack)
{
    return sendRequest(peer, type, pack, false, 0, nullptr);
}

QVariant LoopbackStation::query(const QString &peer, int type, const QByteArray &pack, bool wait, int waitMs)
{
    struct Answer
    {
        bool finished = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    if (!sendRequest(peer, type, pack, wait, waitMs, [answer](const QVariant &result, bool) {
            answer->value = result;
            answer->finished = true;
        }))
        return QVariant();
    turnEventsUntil([&] { return answer->finished; }, waitMs + pollMs * 10);
    return answer->value;
}

int LoopbackStation::sendFiles(const QString &peer, const QStringList &paths)
{
    int skipped = 0;
    for (const QString &path : paths)
        if (!sendFile(peer, path, path))
            ++skipped;
    return skipped;
}

bool LoopbackStation::sendFile(const QString &peer, const QString &senderPath, const QString &localFile)
{
    Connection *connection = find(peer);
    QFile file(localFile);
    if (!connection || !file.open(QIODevice::ReadOnly) || file.size() > maxFrameBytes / 2)
        return false;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(File) << senderPath << file.readAll();
    writeFrame(connection, payload);
    return true;
}

qint64 LoopbackStation::pendingBytes(const QString &peer) const
{
    const Connection *connection = find(peer);
    return connection ? connection->socket->bytesToWrite() : 0;
}

void LoopbackStation::abortTransfers(const QString &)
{
    // Transfers are written to the socket at once; nothing is left pending.
}

} // namespace OvTest

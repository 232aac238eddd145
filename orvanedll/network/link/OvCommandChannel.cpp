#include "network/link/OvCommandChannel.h"

#include "network/link/OvChannelRecords.h"
#include "network/link/OvConnection.h"
#include "network/link/OvConnectionOwner.h"
#include "network/link/OvNetFuture.h"
#include "network/link/OvRequestSequence.h"
#include "network/link/OvRequestTable.h"

#include "envelope/OvRecordEnvelope.h"
#include "invoker/InvokerHelper.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTime>

#define LINK_LOG(level) level(owner()->logCategory()).noquote().nospace()

OvCommandChannel::OvCommandChannel(OvConnection *connection, QTcpSocket *socket, Side side)
    : m_connection(connection), m_socket(socket), m_side(side),
      m_reader(receiveCapacity, OvEnvelopeReader::Base64::Lenient)
{
    m_socket->setParent(nullptr);
    // Records are small and often sent back to back: none waits for the
    // peer's acknowledgement.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::disconnected, this, &OvCommandChannel::expirePending);
    m_identify.setSingleShot(true);
    connect(&m_identify, &QTimer::timeout, this, [this] {
        if (!m_open)
            refuse(QStringLiteral("it did not identify itself within %1 ms").arg(identifyMs));
    });
    m_identify.start(identifyMs);
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        start();
    else
        connect(m_socket, &QTcpSocket::connected, this, &OvCommandChannel::start);
}

OvCommandChannel::~OvCommandChannel()
{
    m_socket->disconnect(this);
    m_socket->close();
    m_socket->deleteLater();
}

OvConnectionOwner *OvCommandChannel::owner() const
{
    return m_connection->owner();
}

QString OvCommandChannel::peerKey() const
{
    return m_connection->toString();
}

QString OvCommandChannel::peerText() const
{
    return m_socket->peerAddress().toString() + QLatin1Char(':') + QString::number(m_socket->peerPort());
}

OvRequestConnection OvCommandChannel::senderFacts() const
{
    return OvRequestConnection{peerKey(), m_socket->peerAddress().toString(), m_connection->role(), m_proven};
}

void OvCommandChannel::start()
{
    if (m_handshake)
        return;
    m_handshake = std::make_unique<OvLinkHandshake>(m_side, owner()->stationSecret(), m_socket->peerAddress().isLoopback());
    connect(m_socket, &QTcpSocket::readyRead, this, &OvCommandChannel::onReadyRead);
    writeNow(m_handshake->hello());
    // What arrived before the channel took the socket is read as well.
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &OvCommandChannel::onReadyRead);
}

void OvCommandChannel::writeNow(const QByteArray &record)
{
    m_socket->write(OvRecordEnvelope::wrap(record));
    m_socket->flush();
}

void OvCommandChannel::writeRecord(const QByteArray &record)
{
    if (m_closed)
        return;
    if (m_open) {
        writeNow(record);
        return;
    }
    if (m_waiting.size() >= mostWaitingRecords) {
        LINK_LOG(qCWarning) << peerKey() << " 通道尚未验证, 记录被丢弃";
        return;
    }
    m_waiting.append(record);
}

void OvCommandChannel::refuse(const QString &why)
{
    if (m_closed)
        return;
    m_closed = true;
    m_open = false;
    m_waiting.clear();
    LINK_LOG(qCWarning) << "Station link from " << peerText() << " (" << peerKey() << ") closed: " << why;
    Q_EMIT refused(why);
    expirePending();
    m_socket->abort();
}

void OvCommandChannel::expirePending()
{
    // Every request still waiting on this socket ends now, not by its timer.
    const auto pending = m_pending.values();
    m_pending.clear();
    for (const auto &future : pending)
        future->setResult(OvNetFuture::Timeout);
}

void OvCommandChannel::onReadyRead()
{
    m_reader.append(m_socket->readAll());
    QPointer<OvCommandChannel> alive(this);
    while (alive && !m_closed) {
        QByteArray record;
        switch (m_reader.next(&record)) {
        case OvEnvelopeReader::Status::NeedMore:
            return;
        case OvEnvelopeReader::Status::Overflow:
            refuse(QStringLiteral("it sent more than %1 bytes without ending a record").arg(receiveCapacity));
            return;
        case OvEnvelopeReader::Status::HeartBeat:
        case OvEnvelopeReader::Status::Invalid:
            LINK_LOG(qCWarning) << peerKey() << " dropped an empty or unreadable record from " << peerText();
            if (!m_open)
                refuse(QStringLiteral("a record that is not the challenge"));
            break;
        case OvEnvelopeReader::Status::Record:
            if (m_open)
                dispatch(record);
            else
                takeHandshake(record);
            break;
        }
    }
}

void OvCommandChannel::takeHandshake(const QByteArray &record)
{
    QByteArray answer;
    QString why;
    const auto outcome = m_handshake->take(record, &answer, &why);
    if (!answer.isEmpty())
        writeNow(answer);
    if (outcome == OvLinkHandshake::Outcome::Refused) {
        refuse(why);
        return;
    }
    if (outcome == OvLinkHandshake::Outcome::Pending)
        return;
    m_open = true;
    m_proven = outcome == OvLinkHandshake::Outcome::Proven;
    m_identify.stop();
    const QList<QByteArray> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const QByteArray &held : waiting)
        writeNow(held);
    Q_EMIT opened(m_proven);
}

void OvCommandChannel::dispatch(const QByteArray &record)
{
    qint32 kind = -1;
    if (!OvChannelRecords::kindOf(record, kind))
        return;
    switch (kind) {
    case OvChannelRecords::CommandKind:
        onCommand(record);
        break;
    case OvChannelRecords::RequestKind:
        onRequest(record);
        break;
    case OvChannelRecords::ReplyKind:
        onReply(record);
        break;
    default:
        break;
    }
}

void OvCommandChannel::sendCommand(int type, const OvDataPack &pack)
{
    LINK_LOG(qCDebug) << peerKey() << "[Command-Send]" << " 消息类型:" << type << " 数据: 略";
    writeRecord(OvChannelRecords::write(OvChannelRecords::Command{type, OvDataPack::toByteArray(pack)}));
}

void OvCommandChannel::onCommand(const QByteArray &record)
{
    OvChannelRecords::Command command;
    OvDataPack pack;
    if (!OvChannelRecords::read(record, command) || !OvDataPack::tryFromByteArray(command.payload, pack)) {
        LINK_LOG(qCWarning) << peerKey() << "[Command-Recv]" << " 记录不完整, 已丢弃";
        return;
    }
    LINK_LOG(qCDebug) << peerKey() << "[Command-Recv]" << " 消息类型:" << command.type << " 数据: 略";
    owner()->receiveCommand(m_connection, command.type, pack);
}

void OvCommandChannel::sendRequest(QSharedPointer<OvNetFuture> future, int type, const OvDataPack &pack, bool poll)
{
    const int sequence = OvRequestSequence::next();
    LINK_LOG(qCDebug) << peerKey() << "[Request-Send]" << " 序号:" << sequence << " 消息类型:" << type;
    int waitMs = future ? future->waitTime() : unfollowedWaitMs;
    // A poll's false comes at the end of the wait it asks for: it asks for
    // a little less than the future waits, so the answer is not lost to the
    // future's own timer.
    if (poll && future)
        waitMs -= qMin(replyMarginMs, waitMs / 4);
    writeRecord(OvChannelRecords::write(OvChannelRecords::Request{sequence, type, OvDataPack::toByteArray(pack), poll,
                                                                  waitMs, QTime::currentTime()}));
    if (!future)
        return;
    if (m_closed || m_socket->state() == QAbstractSocket::UnconnectedState) {
        future->setResult(OvNetFuture::Timeout);
        return;
    }
    m_pending.insert(sequence, future);
    OvNetFuture *raw = future.data();
    connect(raw, &OvNetFuture::finished, this, [this, sequence, raw] {
        const auto held = m_pending.find(sequence);
        if (held != m_pending.end() && held.value().data() == raw)
            m_pending.erase(held);
    });
}

void OvCommandChannel::onReply(const QByteArray &record)
{
    OvChannelRecords::Reply reply;
    if (!OvChannelRecords::read(record, reply)) {
        LINK_LOG(qCWarning) << peerKey() << "[Reply-Recv]" << " 记录不完整, 已丢弃";
        return;
    }
    LINK_LOG(qCDebug) << peerKey() << "[Reply-Recv]" << " 序号:" << reply.sequence << " 结果:" << reply.result.toString()
                      << " 描述:" << reply.text;
    const QSharedPointer<OvNetFuture> future = m_pending.take(reply.sequence);
    if (future)
        future->setResult(reply.result);
}

void OvCommandChannel::sendReply(int sequence, const QVariant &result, const QString &text)
{
    writeRecord(OvChannelRecords::write(OvChannelRecords::Reply{sequence, result, QTime::currentTime(), text}));
}

void OvCommandChannel::onRequest(const QByteArray &record)
{
    OvChannelRecords::Request request;
    if (!OvChannelRecords::read(record, request)) {
        LINK_LOG(qCWarning) << peerKey() << "[Request-Recv]" << " 记录不完整, 已丢弃";
        return;
    }
    LINK_LOG(qCDebug) << peerKey() << "[Request-Recv]" << " 序号:" << request.sequence << " 消息类型:" << request.type;
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(request.payload, pack)) {
        LINK_LOG(qCWarning) << peerKey() << "[Reply-Send]" << " 序号:" << request.sequence << " 描述:" << unreadableText;
        sendReply(request.sequence, QVariant(), QString::fromUtf8(unreadableText));
        return;
    }
    if (!owner()->requestTable().contains(request.type)) {
        LINK_LOG(qCCritical) << peerKey() << "[Reply-Send]" << " 序号:" << request.sequence
                             << " 消息类型:" << request.type << " 描述: " << unknownText;
        sendReply(request.sequence, QVariant(), owner()->unknownText(request.type));
        return;
    }
    const int waitMs = qBound(0, int(request.waitMs), longestWaitMs);
    if (request.poll && m_polling.contains(request.type)) {
        LINK_LOG(qCWarning) << peerKey() << "[Reply-Send]" << " 序号:" << request.sequence
                            << " 消息类型:" << request.type << " 描述:" << busyText;
        sendReply(request.sequence, false, QString::fromUtf8(busyText));
        return;
    }
    if (request.type < 0)
        answerHere(request.sequence, request.type, pack, request.poll, waitMs);
    else
        answerOnMain(request.sequence, request.type, pack, request.poll, waitMs);
}

void OvCommandChannel::answerHere(int sequence, int type, const OvDataPack &pack, bool poll, int waitMs)
{
    const OvRequestTable::Handler handler = *owner()->requestTable().find(type);
    if (!poll) {
        const QVariant result = handler(m_connection, senderFacts(), pack);
        LINK_LOG(qCDebug) << peerKey() << "[Reply-Send]" << " 序号:" << sequence << " 消息类型:" << type
                          << " 结果:" << result.toString();
        sendReply(sequence, result, owner()->answeredText());
        return;
    }
    m_polling.insert(type);
    // The poll ends with the channel.
    InvokerHelper::waitWithDeadline(waitMs, this, [this, handler, sequence, type, pack](bool expired) {
        const bool agreed = !expired && handler(m_connection, senderFacts(), pack).toBool();
        if (!agreed && !expired)
            return false;
        m_polling.remove(type);
        LINK_LOG(qCDebug) << peerKey() << "[Reply-Send]" << " 序号:" << sequence << " 消息类型:" << type
                          << " 结果:" << agreed << (agreed ? "" : " 描述:") << (agreed ? "" : timeoutText);
        sendReply(sequence, agreed, agreed ? owner()->answeredText() : QString::fromUtf8(timeoutText));
        return true;
    });
}

void OvCommandChannel::answerOnMain(int sequence, int type, const OvDataPack &pack, bool poll, int waitMs)
{
    // The answering future lives on the main thread, so the handler's answer
    // and its own timer meet there; the reply goes back to this thread.
    // Whichever thread lets go of it last, it is deleted on the main thread.
    QSharedPointer<OvNetFuture> future(new OvNetFuture(poll ? waitMs + pollMs : waitMs), &QObject::deleteLater);
    InvokerHelper *mainInvoker = InvokerHelper::instance();
    future->moveToThread(mainInvoker->ownerThread());
    if (poll)
        m_polling.insert(type);
    connect(future.data(), &OvNetFuture::finished, this, [this, sequence, type, poll](const QVariant &result) {
        if (poll)
            m_polling.remove(type);
        if (OvNetFuture::isTimeout(result))
            return;
        LINK_LOG(qCDebug) << peerKey() << "[Reply-Send]" << " 序号:" << sequence << " 结果:" << result.toString();
        const bool ranOut = poll && !result.toBool();
        sendReply(sequence, result, ranOut ? QString::fromUtf8(timeoutText) : owner()->answeredText());
    });
    const OvRequestTable::Handler handler = *owner()->requestTable().find(type);
    const OvRequestConnection from = senderFacts();
    // A handler slower than the wait gets no reply: the requester has given up.
    auto deliver = [future](const QVariant &result) {
        if (future->elapsedMs() >= future->waitTime() && !OvNetFuture::isTimeout(result))
            future->setResult(OvNetFuture::Timeout);
        else
            future->setResult(result);
    };
    mainInvoker->invokeAction([future, handler, from, pack, poll, waitMs, deliver, mainInvoker] {
        if (!poll) {
            deliver(handler(nullptr, from, pack));
            return;
        }
        InvokerHelper::waitWithDeadline(waitMs, mainInvoker, [future, handler, from, pack](bool expired) {
            if (future->isFinished())
                return true;
            if (expired) {
                // The deadline's false is the answer, though the future's own
                // timer may be due at the same moment.
                future->setResult(false);
                return true;
            }
            if (!handler(nullptr, from, pack).toBool())
                return false;
            future->setResult(true);
            return true;
        });
    });
}

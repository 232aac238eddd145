#include "network/link/OvConnection.h"

#include "network/link/OvConnectionOwner.h"
#include "network/link/OvNetFuture.h"
#include "network/link/OvRequestTable.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#define CONNECTION_LOG(level) level(m_owner->logCategory()).noquote().nospace()

namespace {

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

void closeLater(QTcpSocket *socket)
{
    if (!socket)
        return;
    socket->disconnect();
    socket->close();
    socket->deleteLater();
}

} // namespace

OvConnection::OvConnection(const OvNetData &data, OvConnectionOwner *owner, QObject *parent)
    : QObject(parent), m_data(data), m_owner(owner), m_now(monotonicMs)
{
    // The relation signals reach receivers on other threads queued.
    static const int relationType = qRegisterMetaType<OvConnection::RelationShip>("OvConnection::RelationShip");
    Q_UNUSED(relationType)
    updateTimer();
}

OvConnection::~OvConnection()
{
    // Its data thread gives the transfer socket back before it is closed.
    m_transferEndpoint.reset();
    closeLater(m_transfer);
    dropCommandChannel();
    closeLater(m_heartBeat);
}

void OvConnection::watch(QTcpSocket *socket, const char *channel)
{
    const auto end = [this, socket, channel](const char *how) {
        if (!m_endSaid)
            CONNECTION_LOG(qCInfo) << "Peer connection " << toString() << " ends: its " << channel << " channel "
                                   << how << " (" << socket->errorString() << ")";
        m_endSaid = true;
        abort();
    };
    connect(socket, &QAbstractSocket::errorOccurred, this, [end] { end("failed"); });
    connect(socket, &QAbstractSocket::disconnected, this, [end] { end("closed"); });
}

void OvConnection::dropCommandChannel()
{
    // The socket given up ends no connection.
    if (m_command)
        m_command->socket()->disconnect(this);
    delete m_command;
    m_command = nullptr;
}

void OvConnection::setHeartBeatChannel(QTcpSocket *socket)
{
    closeLater(m_heartBeat);
    m_heartBeat = socket;
    socket->setParent(nullptr);
    watch(socket, "heart-beat");
}

void OvConnection::setCommandChannel(QTcpSocket *socket, OvCommandChannel::Side side)
{
    dropCommandChannel();
    m_command = new OvCommandChannel(this, socket, side);
    watch(socket, "command");
}

void OvConnection::setTransferChannel(QTcpSocket *socket)
{
    m_transferEndpoint.reset();
    closeLater(m_transfer);
    m_transfer = socket;
    socket->setParent(nullptr);
    watch(socket, "transfer");
    m_transferEndpoint.reset(m_owner->makeTransferEndpoint(this));
}

void OvConnection::updateTimer()
{
    m_lastSeen = m_now();
}

bool OvConnection::checkExpired() const
{
    return m_now() - m_lastSeen > expiryMs;
}

void OvConnection::setClock(std::function<qint64()> now)
{
    m_now = now ? std::move(now) : std::function<qint64()>(monotonicMs);
    updateTimer();
}

void OvConnection::sendCommand(int type, const OvDataPack &pack)
{
    if (m_command)
        m_command->sendCommand(type, pack);
}

void OvConnection::sendRequest(QSharedPointer<OvNetFuture> future, int type, const OvDataPack &pack, bool poll)
{
    if (m_command)
        m_command->sendRequest(future, type, pack, poll);
    else if (future)
        future->setResult(OvNetFuture::Timeout);
}

void OvConnection::buildRelationShip(RelationShip relation)
{
    if (relation == m_relation)
        return;
    const RelationShip old = m_relation;
    m_relation = relation;
    Q_EMIT buildDone(old, relation);
}

void OvConnection::changeRelationShip(bool build, int role, const QByteArray &proof,
                                      std::function<void(bool accepted)> done)
{
    OvDataPack pack;
    OvDataPack::pack(pack, build, role);
    if (!proof.isEmpty())
        pack.setValue(OvDataPack::positionalKey(2), proof);
    auto future = QSharedPointer<OvNetFuture>::create(relationWaitMs);
    CONNECTION_LOG(qCDebug) << (build ? "请求建立关系：" : "请求断开关系：") << toString() << "角色" << role;
    QPointer<OvConnection> self(this);
    future->whenFinished([self, build, done](const OvNetFuture &finished) {
        const bool accepted = finished.isAnswered() && finished.result().toBool();
        if (self && accepted)
            self->buildRelationShip(build ? BuiltHere : NoRelation);
        if (done)
            done(accepted);
    });
    sendRequest(future, RelationRequest, pack, false);
}

QVariant OvConnection::answerRelation(const OvRequestConnection &sender, const OvDataPack &pack)
{
    const bool build = pack.value(OvDataPack::positionalKey(0)).toBool();
    const int role = pack.value(OvDataPack::positionalKey(1)).toInt();
    if (!sender.proven) {
        CONNECTION_LOG(qCWarning) << "关系请求被拒绝: " << toString() << " (" << sender.address
                                  << ") did not prove the station secret";
        return false;
    }
    CONNECTION_LOG(qCInfo) << (build ? "关系建立请求处理：" : "关系断开请求处理：") << toString() << "角色" << role;
    if (!build) {
        buildRelationShip(NoRelation);
        return true;
    }
    if (!m_owner->acceptsRelation(this, role, pack)) {
        CONNECTION_LOG(qCInfo) << "本机拒绝目标机连接, 请检查角色 " << toString();
        return false;
    }
    buildRelationShip(BuiltByPeer);
    return true;
}

QVariant OvConnection::answerTransfer(int type, const OvRequestConnection &sender, const OvDataPack &pack)
{
    if (m_transferEndpoint)
        return m_transferEndpoint->answerRequest(type, sender, pack);
    if (type == BeginFileRequest)
        CONNECTION_LOG(qCCritical) << "传输通道为空, 无法进行文件传输" << toString();
    if (type == OfferRequest || type == BeginFileRequest)
        return 2;
    return QVariant();
}

void OvConnection::registerOwnRequests(OvRequestTable &table, bool transferOnly)
{
    for (int type = OfferRequest; type >= NextFileRequest; --type)
        table.insert(type, [type](OvConnection *connection, const OvRequestConnection &sender, const OvDataPack &pack) {
            return connection ? connection->answerTransfer(type, sender, pack) : QVariant();
        });
    if (transferOnly)
        return;
    table.insert(RelationRequest, [](OvConnection *connection, const OvRequestConnection &sender, const OvDataPack &pack) {
        return connection ? connection->answerRelation(sender, pack) : QVariant(false);
    });
    table.insert(PasswordRequest, [](OvConnection *connection, const OvRequestConnection &sender, const OvDataPack &pack) {
        return connection && sender.proven && connection->m_owner->acceptsPasswordProof(connection, pack);
    });
    for (int type = -7; type >= -9; --type)
        table.insert(type, [type](OvConnection *connection, const OvRequestConnection &, const OvDataPack &pack) {
            return connection ? connection->m_owner->syncRequest(connection, type, pack) : QVariant();
        });
}

void OvConnection::abort()
{
    Q_EMIT breakDone();
    deleteLater();
}

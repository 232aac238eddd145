#include "core/OvClient.h"

#include "core/OvChannelGate.h"
#include "core/OvPeerLogging.h"
#include "core/OvPeerWire.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkAdatper.h"
#include "network/link/OvConnection.h"
#include "network/link/OvNetFuture.h"
#include "network/transfer/OvTransferChannel.h"

#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QUuid>

#include <tuple>

#define CORE_LOG(level) level(logCategory).noquote().nospace()

namespace {

const char *const heartProperty = "heart";
const char *const validProperty = "valid";
const char *const finishProperty = "Finish";
const char *const fullDataProperty = "FULLDATA";

bool flag(const QObject *object, const char *name)
{
    return object->property(name).toBool();
}

// An IPv4 address as the network core compares it (a socket may report one
// mapped into IPv6).
QHostAddress plainAddress(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

void post(int id, const std::any &value)
{
    OvMsgEngine::instance()->sendMessage(id, value, true);
}

} // namespace

OvClient::OvClient(QObject *parent)
    : QTcpServer(parent)
{
}

OvClient::OvClient(const QString &nodeText, const QMap<QString, OvDataPack> &table, QObject *parent)
    : OvClient(nodeText, table, OvClientOptions(), parent)
{
}

OvClient::OvClient(const QString &nodeText, const QMap<QString, OvDataPack> &table, const OvClientOptions &options,
                   QObject *parent)
    : OvClient(daemonRecord(nodeText, table), options, parent)
{
    OvConnection::registerOwnRequests(m_requests, true);
}

OvClient::OvClient(const OvNetData &record, const OvClientOptions &options, QObject *parent)
    : QTcpServer(parent), m_options(options)
{
    openNetwork(record);
}

OvNetData OvClient::daemonRecord(const QString &nodeText, const QMap<QString, OvDataPack> &table)
{
    OvNetData record;
    record.magic = OvNetData::daemonMagic;
    record.name = nodeText;
    record.role = 0;
    record.identifier = QString::fromUtf8(product);
    record.version = QStringLiteral("%1.%2.%3").arg(5).arg(1).arg(0);
    record.buildText = QStringLiteral("%1").arg(22789);
    record.instanceText = QUuid::createUuid().toString(QUuid::WithBraces);
    record.data = table;
    return record;
}

OvClient::~OvClient() = default;

const QLoggingCategory &OvClient::logCategory() const
{
    return lcDaemonNetwork();
}

void OvClient::openNetwork(const OvNetData &record)
{
    QNetworkAddressEntry adapter;
    if (!m_options.localOnly()) {
        OvNetworkAdatper chooser;
        adapter = chooser.entry();
    }
    m_entry = m_options.chooseEntry(adapter);
    if (!listen(m_entry.ip(), m_options.tcpPort))
        CORE_LOG(qCCritical) << "Peer network cannot listen on " << m_entry.ip().toString() << ':'
                             << m_options.tcpPort << ": " << errorString();
    m_localData = record;
    m_localData.address = m_entry.ip();
    m_localData.port = serverPort();
    m_localData.broadcast = m_entry.broadcast();

    // A coarse timer may fire 5 % early: the ticks also time the expiry.
    m_ticker.setTimerType(Qt::PreciseTimer);
    m_ticker.setInterval(tickMs);
    connect(&m_ticker, &QTimer::timeout, this, &OvClient::sendBroadcastDatagram);
    m_discovery = new QUdpSocket(this);
    if (!m_discovery->bind(QHostAddress::AnyIPv4, m_options.discoveryPort,
                           QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        CORE_LOG(qCCritical) << "Peer network cannot bind the discovery port " << m_options.discoveryPort << ": "
                             << m_discovery->errorString();
    connect(m_discovery, &QUdpSocket::readyRead, this, &OvClient::readBroadcastDatagram);
    CORE_LOG(qCInfo) << "Peer network on " << m_entry.ip().toString() << ':' << serverPort() << ", discovery port "
                     << m_options.discoveryPort << (m_options.secret.isEmpty() ? ", no station secret: this machine only" : "");
}

void OvClient::start()
{
    if (m_discovery)
        m_ticker.start();
}

quint16 OvClient::discoveryPort() const
{
    return m_discovery ? m_discovery->localPort() : 0;
}

bool OvClient::hasConnection(const QString &key) const
{
    QMutexLocker locker(&m_lock);
    return m_connections.contains(key);
}

OvNetData OvClient::localNodeData() const
{
    QMutexLocker locker(&m_lock);
    return m_localData;
}

bool OvClient::nodeData(const QString &key, OvNetData &out) const
{
    QMutexLocker locker(&m_lock);
    OvConnection *connection = m_connections.value(key);
    if (!connection)
        return false;
    // The record whole: merging it as a received beat would leave out its
    // table whenever the last beat was a short one.
    out = connection->record();
    return true;
}

void OvClient::forEachProvenNode(const std::function<void(const OvNetData &)> &visit) const
{
    // The table holds a connection under its record's key, once: records
    // of another key are dropped as they come.
    QMutexLocker locker(&m_lock);
    for (OvConnection *connection : m_connections)
        if (connection->isValid() && connection->isProven())
            visit(connection->record());
}

QList<OvConnection *> OvClient::connectionList() const
{
    QMutexLocker locker(&m_lock);
    return m_connections.values();
}

QStringList OvClient::connectedKeys() const
{
    QStringList keys;
    for (OvConnection *connection : connectionList())
        if (connection->isValid())
            keys.append(keyOf(connection->data()));
    return keys;
}

QStringList OvClient::connectionNames() const
{
    QStringList keys;
    for (OvConnection *connection : connectionList())
        if (connection->isValid() && connection->isProven())
            keys.append(keyOf(connection->data()));
    return keys;
}

OvConnection *OvClient::findConnection(const QString &key) const
{
    QMutexLocker locker(&m_lock);
    OvConnection *connection = m_connections.value(key);
    return connection && connection->isValid() ? connection : nullptr;
}

void OvClient::setLocalData(const QString &name, OvDataPack pack)
{
    {
        QMutexLocker locker(&m_lock);
        m_localData.data.insert(name, pack);
    }
    for (OvConnection *connection : connectionList())
        connection->setProperty(fullDataProperty, false);
}

void OvClient::setTransferPolicy(const OvTransferPolicy &policy)
{
    m_transferPolicy = std::make_unique<OvTransferPolicy>(policy);
}

OvTransferEndpoint *OvClient::makeTransferEndpoint(OvConnection *connection)
{
    if (!m_transferPolicy)
        return nullptr;
    // The channel names its peer as the core does (on one address by port
    // too), fixed now: the channel may outlive the core's own destructor.
    OvTransferPolicy policy = *m_transferPolicy;
    const QString label = keyOf(connection->data());
    policy.peerLabel = [label](const OvConnection *) { return label; };
    return new OvTransferChannel(connection, policy);
}

void OvClient::sendFiles(const QString &key, const QStringList &paths)
{
    OvConnection *connection = findConnection(key);
    if (auto *channel = connection ? static_cast<OvTransferChannel *>(connection->transferEndpoint()) : nullptr)
        channel->sendFiles(paths);
    else
        CORE_LOG(qCWarning) << "文件传输 no transfer channel to " << key << ", " << paths.size() << " file(s) not sent";
}

void OvClient::abortTransfers()
{
    for (OvConnection *connection : connectionList()) {
        if (auto *channel = static_cast<OvTransferChannel *>(connection->transferEndpoint()))
            channel->abortAll();
        if (OvCommandChannel *command = connection->commandChannel())
            command->socket()->flush();
    }
}

void OvClient::setNodeText(const QString &text)
{
    QMutexLocker locker(&m_lock);
    m_localData.name = text;
}

void OvClient::changeLocalData(const std::function<void(OvNetData &)> &change)
{
    {
        QMutexLocker locker(&m_lock);
        change(m_localData);
    }
    for (OvConnection *connection : connectionList())
        connection->setProperty(fullDataProperty, false);
}

void OvClient::sendCommand(const QString &key, int type, OvDataPack pack)
{
    if (OvConnection *connection = findConnection(key))
        connection->sendCommand(type, pack);
}

void OvClient::sendRequest(QSharedPointer<OvNetFuture> future, const QString &key, int type, OvDataPack pack,
                           bool poll)
{
    if (OvConnection *connection = findConnection(key))
        connection->sendRequest(future, type, pack, poll);
    else if (future)
        future->setResult(QVariant());
}

void OvClient::sendRequest(QSharedPointer<OvNetFuture> future, const QStringList &keys, int type, OvDataPack pack,
                           bool poll)
{
    if (!future)
        future = QSharedPointer<OvNetFuture>::create(0);
    QList<OvConnection *> targets;
    for (OvConnection *connection : connectionList())
        if (connection->isValid() && keys.contains(keyOf(connection->data())))
            targets.append(connection);
    if (targets.isEmpty()) {
        future->setResult(QVariant());
        return;
    }
    future->setCount(targets.size());
    for (OvConnection *connection : targets) {
        auto part = QSharedPointer<OvNetFuture>::create(future->waitTime());
        part->whenFinished([future](const OvNetFuture &) { future->countDown(); });
        connection->sendRequest(part, type, pack, poll);
    }
}

void OvClient::receiveCommand(OvConnection *connection, int type, const OvDataPack &pack)
{
    Q_EMIT commandReceived(keyOf(connection->data()), type, pack);
}

bool OvClient::acceptsRole(int role) const
{
    // Daemons build no relations.
    Q_UNUSED(role)
    return false;
}

QString OvClient::unknownText(int type) const
{
    Q_UNUSED(type)
    return QString();
}

// ---- discovery --------------------------------------------------------------

void OvClient::sendBroadcastDatagram()
{
    QByteArray datagram;
    {
        QMutexLocker locker(&m_lock);
        datagram = OvPeerWire::datagram(m_localData);
    }
    for (const OvClientOptions::Target &target : m_options.sendTargets(m_entry))
        m_discovery->writeDatagram(datagram, target.first, target.second);
    expireSilent();
    writeHeartBeats();
}

void OvClient::expireSilent()
{
    for (OvConnection *connection : connectionList()) {
        if (!connection->checkExpired())
            continue;
        CORE_LOG(qCWarning) << "心跳超时未响应， 终端当前远端机器连接, key: " << keyOf(connection->data());
        connection->abort();
    }
}

void OvClient::writeHeartBeats()
{
    QByteArray shortBeat;
    QByteArray fullBeat;
    {
        QMutexLocker locker(&m_lock);
        shortBeat = OvPeerWire::heartBeat(m_localData, false);
        fullBeat = OvPeerWire::heartBeat(m_localData, true);
    }
    for (OvConnection *connection : connectionList()) {
        QTcpSocket *socket = connection->heartBeatChannel();
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            continue;
        const bool sentFull = flag(connection, fullDataProperty);
        connection->setProperty(fullDataProperty, true);
        socket->write(sentFull ? shortBeat : fullBeat);
        socket->flush();
    }
}

void OvClient::readBroadcastDatagram()
{
    while (m_discovery->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_discovery->receiveDatagram(OvPeerWire::maxMessageBytes);
        if (!datagram.isValid())
            continue;
        takeDatagram(datagram.data(), plainAddress(datagram.senderAddress()));
    }
}

QString OvClient::keyOf(const OvNetData &record) const
{
    // Cores on one address (the same machine) are told apart by their port.
    const QString key = record.peerKey();
    return record.address == m_localData.address ? key + QLatin1Char(':') + QString::number(record.port) : key;
}

bool OvClient::isLowerSide(const OvNetData &peer) const
{
    const quint32 own = m_localData.address.toIPv4Address();
    const quint32 other = peer.address.toIPv4Address();
    return own < other || (own == other && m_localData.port < peer.port);
}

void OvClient::takeDatagram(const QByteArray &bytes, const QHostAddress &sender)
{
    OvNetData record;
    if (!OvPeerWire::readDatagram(bytes, record, m_localData.magic))
        return;
    QMutexLocker locker(&m_lock);
    if (record.broadcast != m_localData.broadcast)
        return;
    if (record.address == m_localData.address && record.port == m_localData.port)
        return;
    if (plainAddress(record.address) != sender) {
        CORE_LOG(qCWarning) << "Discovery datagram from " << sender.toString() << " names "
                            << record.address.toString() << "; dropped";
        return;
    }
    const QString key = keyOf(record);
    OvConnection *connection = m_connections.value(key);
    if (!connection) {
        CORE_LOG(qCInfo) << "收到合法广播, 准备建立连接:" << key;
        connection = createConnection(record);
        m_connections.insert(key, connection);
    }
    if (connection->data().instanceText != record.instanceText) {
        CORE_LOG(qCCritical) << "标志信息不匹配, 中断当前机器相关连接: " << key;
        connection->abort();
        return;
    }
    if (connection->heartBeatChannel())
        return;
    if (isLowerSide(record)) {
        if (!flag(connection, heartProperty)) {
            connection->setProperty(heartProperty, true);
            waitForPeer(record, connection);
        }
        return;
    }
    if (flag(connection, heartProperty))
        return;
    connection->setProperty(heartProperty, true);
    openHeartBeat(record, connection, false);
}

OvConnection *OvClient::createConnection(const OvNetData &record)
{
    auto *connection = new OvConnection(record, this, this);
    connect(connection, &OvConnection::breakDone, this, [this, connection] { removeConnection(connection); });
    connection->setProperty(fullDataProperty, false);
    return connection;
}

OvConnection *OvClient::connectionOrNew(const OvNetData &record)
{
    const QString key = keyOf(record);
    OvConnection *connection = m_connections.value(key);
    if (connection && connection->data().instanceText != record.instanceText) {
        CORE_LOG(qCCritical) << "标志信息不匹配, 中断当前机器相关连接: " << key;
        connection->abort();
        connection = nullptr;
    }
    if (!connection) {
        connection = createConnection(record);
        m_connections.insert(key, connection);
    }
    return connection;
}

void OvClient::removeConnection(OvConnection *connection)
{
    bool removed = false;
    {
        QMutexLocker locker(&m_lock);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            removed = removed || it.value() == connection;
            it = it.value() == connection ? m_connections.erase(it) : std::next(it);
        }
    }
    connection->disconnect(this);
    if (removed && flag(connection, finishProperty)) {
        CORE_LOG(qCInfo) << "Peer connection ended: " << keyOf(connection->data());
        reportGone(keyOf(connection->data()), connection->data());
    }
}

// ---- opening channels -------------------------------------------------------

QTcpSocket *OvClient::connectChannel(const OvNetData &record, char marker, OvConnection *connection)
{
    auto *socket = new QTcpSocket(this);
    QPointer<OvConnection> target(connection);
    connect(socket, &QAbstractSocket::errorOccurred, this, [socket] { socket->deleteLater(); });
    auto *gate = new OvChannelGate(socket, OvChannelGate::Side::Connecting, m_options.secret);
    connect(gate, &OvChannelGate::opened, this, [this, socket, marker, target] {
        if (!target) {
            socket->deleteLater();
            return;
        }
        socket->write(OvPeerWire::firstMessage(localNodeData(), marker));
        socket->flush();
        adoptChannel(target, socket, marker, false);
    });
    socket->connectToHost(record.address, quint16(record.port));
    return socket;
}

void OvClient::openHeartBeat(const OvNetData &record, OvConnection *connection, bool reverse)
{
    if (reverse)
        CORE_LOG(qCWarning) << "被动连接失败, 请检查本机是否已关闭防火墙: " << keyOf(record);
    connectChannel(record, OvPeerWire::HeartBeatMarker, connection);
}

void OvClient::waitForPeer(const OvNetData &record, OvConnection *connection)
{
    QPointer<OvConnection> waiting(connection);
    QTimer::singleShot(reverseConnectMs, this, [this, record, waiting] {
        QMutexLocker locker(&m_lock);
        if (!waiting || m_connections.value(keyOf(record)) != waiting || waiting->heartBeatChannel())
            return;
        openHeartBeat(record, waiting, true);
    });
}

void OvClient::openCommandAndTransfer(const OvNetData &record, OvConnection *connection)
{
    QPointer<OvConnection> opening(connection);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer, opening, key = keyOf(record)] {
        timer->deleteLater();
        QMutexLocker locker(&m_lock);
        if (!opening || m_connections.value(key) != opening || opening->isValid())
            return;
        CORE_LOG(qCCritical) << "主动连接失败, 请检查目标机器是否已关闭防火墙: " << key;
        opening->abort();
    });
    timer->start(openChannelsMs);
    connectChannel(record, OvPeerWire::CommandMarker, connection);
    connectChannel(record, OvPeerWire::TransferMarker, connection);
}

void OvClient::adoptChannel(OvConnection *connection, QTcpSocket *socket, char marker, bool accepted)
{
    socket->disconnect(this);
    const QString key = keyOf(connection->data());
    if (marker == OvPeerWire::HeartBeatMarker) {
        if (connection->heartBeatChannel()) {
            CORE_LOG(qCDebug) << "Second heart-beat channel of " << key << " closed";
            socket->abort();
            socket->deleteLater();
            return;
        }
        CORE_LOG(qCDebug) << (accepted ? "建立心跳信道成功: " : "创建心跳信道成功: ") << key;
        adoptHeartBeat(connection, socket);
        return;
    }
    if (marker == OvPeerWire::CommandMarker) {
        CORE_LOG(qCDebug) << (accepted ? "建立命令信道成功: " : "创建命令信道成功：") << key;
        connection->setCommandChannel(socket, accepted ? OvCommandChannel::Side::Accepting
                                                       : OvCommandChannel::Side::Connecting);
    } else {
        CORE_LOG(qCDebug) << (accepted ? "建立传输信道成功: " : "创建传输信道成功：") << key;
        connection->setTransferChannel(socket);
    }
    completeIfReady(connection);
}

void OvClient::adoptHeartBeat(OvConnection *connection, QTcpSocket *socket)
{
    connection->setHeartBeatChannel(socket);
    HeartBeatStream stream;
    stream.connection = connection;
    m_heartBeats.insert(socket, stream);
    connect(socket, &QTcpSocket::readyRead, this, &OvClient::readBroadcastDatagramTcp);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_heartBeats.remove(socket); });
    // The first heart beat leaves at once, not with the next tick: the
    // higher side opens the other two channels on it.
    connection->setProperty(fullDataProperty, true);
    socket->write(OvPeerWire::heartBeat(localNodeData(), true));
    socket->flush();
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, socket, [this, socket] { readHeartBeats(socket); });
}

void OvClient::completeIfReady(OvConnection *connection)
{
    if (!connection->isValid() || flag(connection, finishProperty))
        return;
    CORE_LOG(qCInfo) << "成功建立连接:" << keyOf(connection->data());
    connection->setProperty(finishProperty, true);
    newConnection(connection);
}

void OvClient::newConnection(OvConnection *connection)
{
    QMutexLocker locker(&m_lock);
    reportComplete(keyOf(connection->data()), connection->data());
}

void OvClient::reportComplete(const QString &key, const OvNetData &record)
{
    post(ConnectionComplete, std::make_tuple(key, record));
}

bool OvClient::recordChanged(const OvNetData &old, const OvNetData &received) const
{
    return old.name != received.name || old.instanceText != received.instanceText;
}

void OvClient::reportChanged(const QString &key, const OvNetData &record, const OvNetData &old)
{
    post(NodeChanged, std::make_tuple(key, record, old));
}

void OvClient::reportTableEntry(const QString &key, const QString &name, const OvDataPack &pack)
{
    post(NodeTableEntry, std::make_tuple(key, name, pack));
}

// ---- incoming channels ------------------------------------------------------

void OvClient::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    connect(socket, &QAbstractSocket::errorOccurred, this, [socket] { socket->deleteLater(); });
    connect(socket, &QAbstractSocket::disconnected, this, [socket] { socket->deleteLater(); });
    auto *gate = new OvChannelGate(socket, OvChannelGate::Side::Accepting, m_options.secret);
    connect(gate, &OvChannelGate::firstMessage, this,
            [this, socket](const QByteArray &payload) { takeFirstMessage(socket, payload); });
}

void OvClient::refuseSocket(QTcpSocket *socket, const QString &why)
{
    CORE_LOG(qCWarning) << "Peer channel from " << socket->peerAddress().toString() << ':' << socket->peerPort()
                        << " closed: " << why;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void OvClient::takeFirstMessage(QTcpSocket *socket, const QByteArray &payload)
{
    OvNetData record;
    char marker = 0;
    if (!OvPeerWire::readFirstMessage(payload, record, marker, localNodeData().magic)) {
        refuseSocket(socket, QStringLiteral("an unreadable first message"));
        return;
    }
    QMutexLocker locker(&m_lock);
    if (plainAddress(record.address) != plainAddress(socket->peerAddress())) {
        refuseSocket(socket, QStringLiteral("its first message names %1").arg(record.address.toString()));
        return;
    }
    if (record.address == m_localData.address && record.port == m_localData.port) {
        refuseSocket(socket, QStringLiteral("its first message names this core"));
        return;
    }
    adoptChannel(connectionOrNew(record), socket, marker, true);
}

// ---- heart beats ------------------------------------------------------------

void OvClient::readBroadcastDatagramTcp()
{
    if (auto *socket = qobject_cast<QTcpSocket *>(sender()))
        readHeartBeats(socket);
}

void OvClient::readHeartBeats(QTcpSocket *socket)
{
    auto stream = m_heartBeats.find(socket);
    if (stream == m_heartBeats.end())
        return;
    stream->reader.append(socket->readAll());
    const QPointer<OvConnection> connection = stream->connection;
    while (connection) {
        QByteArray payload;
        switch (stream->reader.next(&payload)) {
        case OvEnvelopeReader::Status::NeedMore:
            return;
        case OvEnvelopeReader::Status::Overflow:
            CORE_LOG(qCWarning) << "Heart beats of " << keyOf(connection->data()) << " exceed "
                                << OvPeerWire::maxMessageBytes << " bytes without an end; connection closed";
            connection->abort();
            return;
        case OvEnvelopeReader::Status::HeartBeat:
        case OvEnvelopeReader::Status::Invalid:
            continue;
        case OvEnvelopeReader::Status::Record:
            break;
        }
        OvNetData record;
        if (!OvPeerWire::readHeartBeat(payload, record, localNodeData().magic))
            continue;
        if (keyOf(record) != keyOf(connection->data())) {
            CORE_LOG(qCWarning) << "Heart beat on the channel of " << keyOf(connection->data()) << " carries "
                                << keyOf(record) << "; dropped";
            continue;
        }
        takeHeartBeat(connection, record);
    }
}

void OvClient::takeHeartBeat(OvConnection *connection, const OvNetData &record)
{
    QMutexLocker locker(&m_lock);
    const QString key = keyOf(record);
    if (m_connections.value(key) != connection)
        return;
    const OvNetData old = connection->data();
    connection->update(record);
    if (recordChanged(old, record)) {
        CORE_LOG(qCDebug) << "网络节点数据变更: " << key;
        reportChanged(key, record, old);
    }
    if (!record.form)
        for (auto it = record.data.cbegin(); it != record.data.cend(); ++it)
            reportTableEntry(key, it.key(), it.value());
    connection->updateTimer();
    if (connection->isValid() || isLowerSide(record) || flag(connection, validProperty))
        return;
    connection->setProperty(validProperty, true);
    openCommandAndTransfer(connection->data(), connection);
}

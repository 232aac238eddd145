#include "network/OvStationClient.h"

#include "network/OvSyncPointRequests.h"
#include "network/link/OvConnection.h"
#include "network/link/OvNetFuture.h"
#include "network/link/OvStationSecret.h"
#include "shell/OvLogCategories.h"
#include "shell/OvRequestHandlerMap.h"

#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkAdatper.h"
#include "singleton/Instance.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvAccessProof.h"
#include "smalldialogs/OvLockPassword.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QUuid>

#include <tuple>

#define STATION_LOG(level) level(sdNetWorkCategory).noquote().nospace()

namespace {

const QLatin1String identifierKey("StationIdentifier");
const QLatin1String discoveryPortKey("StationDiscoveryPort");
const QLatin1String discoveryTargetsKey("StationDiscoveryTargets");
const QLatin1String tcpPortKey("StationTcpPort");
const QLatin1String allowKey("SDNetworkConnectionAllow");
constexpr int mostTargets = 64;
constexpr int mostIdentifierLength = 64;
constexpr int allRoles = OvNetData::ControlEnd | OvNetData::Master | OvNetData::Backup | OvNetData::Slave
                         | OvNetData::DisplayEnd;

void post(int id, const std::any &value)
{
    OvMsgEngine::instance()->sendMessage(id, value, true);
}

bool isOneRole(int role)
{
    return role > 0 && (role & allRoles) == role && (role & (role - 1)) == 0;
}

quint16 portSetting(OvConfiger &settings, const QLatin1String &key, quint16 fallback, QStringList *problems)
{
    if (!settings.isStored(key))
        return fallback;
    bool ok = false;
    const int port = settings.value(key).toString().toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        problems->append(QStringLiteral("%1 is not a port number").arg(key));
        return fallback;
    }
    return quint16(port);
}

// "address:port" items separated by commas or blanks; IPv4 only.
QList<OvClientOptions::Target> targetSetting(OvConfiger &settings, QStringList *problems)
{
    QList<OvClientOptions::Target> targets;
    const QVariant stored = settings.value(discoveryTargetsKey);
    const QString text = stored.type() == QVariant::StringList ? stored.toStringList().join(QLatin1Char(','))
                                                                : stored.toString();
    for (const QString &item : text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts)) {
        const int colon = item.lastIndexOf(QLatin1Char(':'));
        QHostAddress address(item.left(colon));
        bool ok = false;
        const int port = item.mid(colon + 1).toInt(&ok);
        if (colon <= 0 || address.protocol() != QAbstractSocket::IPv4Protocol || !ok || port < 1 || port > 65535
            || targets.size() >= mostTargets) {
            problems->append(QStringLiteral("discovery target \"%1\" left out").arg(item));
            continue;
        }
        targets.append(OvClientOptions::Target(address, quint16(port)));
    }
    return targets;
}

} // namespace

OvStationClient::Setup OvStationClient::setupFromSettings(OvConfiger &settings)
{
    Setup setup;
    setup.identifier = settings.stringValue(identifierKey).trimmed();
    // A key's second part: a text of its own, without the key's separator.
    if (setup.identifier.isEmpty() || setup.identifier.size() > mostIdentifierLength
        || setup.identifier.contains(QLatin1Char(':'))) {
        setup.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
        settings.setConfigValue(identifierKey, setup.identifier);
    }
    setup.allowRelation = !settings.isStored(allowKey) || settings.getConfigInt(allowKey) != 0;
    setup.options.secret = OvStationSecret::current();
    setup.options.discoveryPort = portSetting(settings, discoveryPortKey, defaultDiscoveryPort, &setup.problems);
    setup.options.tcpPort = portSetting(settings, tcpPortKey, 0, &setup.problems);
    setup.options.targets = targetSetting(settings, &setup.problems);
    return setup;
}

OvStationClient *OvStationClient::fromSettings(const QString &equipmentName, int role,
                                               const QMap<QString, OvDataPack> &namedData, QObject *parent)
{
    OvConfiger *settings = OvConfiger::instance();
    if (!settings)
        return nullptr;
    const Setup setup = setupFromSettings(*settings);
    for (const QString &problem : setup.problems)
        STATION_LOG(qCWarning) << "Station network setting: " << problem;
    return new OvStationClient(equipmentName, role, namedData, setup, parent);
}

OvNetData OvStationClient::stationRecord(const QString &equipmentName, int role,
                                         const QMap<QString, OvDataPack> &data, const Setup &setup)
{
    OvNetData record;
    record.magic = OvNetData::validMagic;
    record.name = equipmentName;
    record.role = isOneRole(role) ? role : int(OvNetData::Master);
    record.identifier = setup.identifier;
    record.version = QStringLiteral("5.1.0");
    record.buildText = QStringLiteral("22789");
    record.instanceText = QUuid::createUuid().toString(QUuid::WithBraces);
    record.allowRelation = setup.allowRelation;
    if (!setup.options.localOnly())
        if (OvNetworkAdatper *adapter = Instance<OvNetworkAdatper>::instance())
            record.extraText = adapter->macText();
    record.data = data;
    return record;
}

OvStationClient::OvStationClient(const QString &equipmentName, int role, const QMap<QString, OvDataPack> &namedData,
                                 const Setup &setup, QObject *parent)
    : OvClient(stationRecord(equipmentName, role, namedData, setup), setup.options, parent),
      m_challenge(OvAccessProof::newChallenge()), m_pointer(this),
      m_transferPolicy(OvTransferPolicy::station(
          [this](const OvRequestConnection &sender) { return acceptsFilesFrom(sender); }))
{
    changeLocalData([this](OvNetData &record) {
        if (record.data.contains(QLatin1String(passwordDataName)))
            record.data.insert(QLatin1String(passwordDataName),
                               withChallenge(QLatin1String(passwordDataName), record.data.value(QLatin1String(passwordDataName))));
    });
    STATION_LOG(qCInfo) << "Station core " << localNodeData().key() << " role " << localNodeData().role
                        << " on port " << serverPort();
}

OvStationClient::~OvStationClient() = default;

const OvRequestTable &OvStationClient::requestTable() const
{
    return OvRequestHandlerMap::requestHandlerMap();
}

const QLoggingCategory &OvStationClient::logCategory() const
{
    return sdNetWorkCategory();
}

// ---- queries ----------------------------------------------------------------

int OvStationClient::relationOf(const QString &key) const
{
    QMutexLocker locker(&lock());
    return m_relations.value(key, OvConnection::NoRelation);
}

bool OvStationClient::isRelated(const QString &key, int roleMask) const
{
    QMutexLocker locker(&lock());
    OvNetData record;
    return relationOf(key) != OvConnection::NoRelation && nodeData(key, record) && (record.role & roleMask);
}

bool OvStationClient::nodeData(const QString &peerKey, OvNetData &out) const
{
    // The whole record, with the table of its last full heart beat.
    QMutexLocker locker(&lock());
    OvConnection *connection = findConnection(peerKey);
    if (!connection)
        return false;
    out = connection->data();
    return true;
}

bool OvStationClient::nodeDataByFullKey(const QString &fullKey, OvNetData &out) const
{
    QMutexLocker locker(&lock());
    for (const QString &key : OvClient::connectedKeys()) {
        OvNetData record;
        if (nodeData(key, record) && record.key() == fullKey) {
            out = record;
            return true;
        }
    }
    return false;
}

QStringList OvStationClient::connectedKeys(int roleMask) const
{
    QMutexLocker locker(&lock());
    QStringList keys;
    for (const QString &key : OvClient::connectedKeys()) {
        OvNetData record;
        if (nodeData(key, record) && (record.role & roleMask))
            keys.append(key);
    }
    return keys;
}

QStringList OvStationClient::relatedKeys(int roleMask) const
{
    QMutexLocker locker(&lock());
    QStringList keys;
    for (auto it = m_relations.cbegin(); it != m_relations.cend(); ++it) {
        OvNetData record;
        if (it.value() != OvConnection::NoRelation && nodeData(it.key(), record) && (record.role & roleMask))
            keys.append(it.key());
    }
    return keys;
}

QString OvStationClient::controllingKey() const
{
    QMutexLocker locker(&lock());
    for (auto it = m_relations.cbegin(); it != m_relations.cend(); ++it)
        if (it.value() == OvConnection::BuiltByPeer)
            return it.key();
    return QString();
}

bool OvStationClient::isIndependent() const
{
    return controllingKey().isEmpty();
}

bool OvStationClient::isStandalone() const
{
    QMutexLocker locker(&lock());
    for (int relation : m_relations)
        if (relation != OvConnection::NoRelation)
            return false;
    return true;
}

bool OvStationClient::canSync(bool localExecution) const
{
    if (!localExecution)
        return !controllingKey().isEmpty();
    QMutexLocker locker(&lock());
    for (int relation : m_relations)
        if (relation == OvConnection::BuiltHere)
            return true;
    return false;
}

bool OvStationClient::isProven(const QString &key) const
{
    QMutexLocker locker(&lock());
    OvConnection *connection = findConnection(key);
    return connection && connection->isProven();
}

QStringList OvStationClient::connectionNames() const
{
    QStringList keys;
    for (const QString &key : OvClient::connectionNames())
        if (relationOf(key) != OvConnection::NoRelation)
            keys.append(key);
    return keys;
}

// ---- operations -------------------------------------------------------------

OvDataPack OvStationClient::withChallenge(const QString &name, const OvDataPack &pack) const
{
    if (name != QLatin1String(passwordDataName))
        return pack;
    // The owner's challenge goes with its salt, so an asker can prove the
    // password for this run of this station only.
    OvDataPack published = pack.clone();
    if (published.value(QStringLiteral("hasPassword")).toBool())
        published.setValue(QStringLiteral("challenge"), m_challenge);
    return published;
}

void OvStationClient::setLocalData(const QString &name, OvDataPack pack)
{
    OvClient::setLocalData(name, withChallenge(name, pack));
}

void OvStationClient::forwardCommand(int syncFlags, int type, OvDataPack pack)
{
    QList<OvConnection *> targets;
    QStringList keys;
    {
        QMutexLocker locker(&lock());
        // Only a station that no other controls sends its commands on; a
        // controlled one's own commands go to nobody (and so no station
        // holds their lock-step points).
        const bool independent = isIndependent();
        for (auto it = m_relations.cbegin(); independent && it != m_relations.cend(); ++it) {
            OvConnection *connection = findConnection(it.key());
            // Only stations this one controls: the controlling station is
            // never sent its own command back.
            if (connection && it.value() == OvConnection::BuiltHere && (connection->role() & syncFlags)) {
                targets.append(connection);
                keys.append(it.key());
            }
        }
    }
    // Before the send: a station that gets the command may report its
    // first point before this station's own redo begins its lock-step.
    m_pointer.commandSent(keys);
    for (OvConnection *connection : targets)
        connection->sendCommand(type, pack);
}

void OvStationClient::sendRequest(QSharedPointer<OvNetFuture> future, const QString &key, int type, OvDataPack pack,
                                  bool poll)
{
    OvClient::sendRequest(future, key, type, pack, poll);
}

void OvStationClient::sendRequestToKeys(QSharedPointer<OvNetFuture> future, const QStringList &keys, int type,
                                        OvDataPack pack, bool poll)
{
    OvClient::sendRequest(future, keys, type, pack, poll);
}

void OvStationClient::sendRequestToRoles(QSharedPointer<OvNetFuture> future, int roleMask, int type, OvDataPack pack)
{
    OvClient::sendRequest(future, connectedKeys(roleMask), type, pack, true);
}

void OvStationClient::sendFiles(const QString &key, const QStringList &paths)
{
    OvConnection *connection = findConnection(key);
    auto *channel = connection ? static_cast<OvTransferChannel *>(connection->transferEndpoint()) : nullptr;
    if (channel) {
        channel->sendFiles(paths);
        return;
    }
    // Said on the bus as well, so that a page waiting for them shows why.
    STATION_LOG(qCWarning) << "文件传输 no transfer channel to " << key << ", " << paths.size() << " file(s) not sent";
    post(m_transferPolicy.queuedMessage, std::make_tuple(key, paths));
    for (const QString &path : paths)
        post(m_transferPolicy.endedMessage, std::make_tuple(key, path, false, int(OvTransferChannel::NoAnswer)));
    post(m_transferPolicy.drainedMessage, std::make_tuple(key));
}

void OvStationClient::cancelTransfers(const QString &key)
{
    OvConnection *connection = findConnection(key);
    if (auto *channel = connection ? static_cast<OvTransferChannel *>(connection->transferEndpoint()) : nullptr)
        channel->abortAll();
}

qint64 OvStationClient::pendingTransferBytes(const QString &key) const
{
    QMutexLocker locker(&lock());
    const auto pending = m_pendingTransfers.value(key);
    return pending ? pending->bytes() : 0;
}

bool OvStationClient::acceptsFilesFrom(const OvRequestConnection &sender) const
{
    return sender.proven && relationOf(sender.name) == OvConnection::BuiltByPeer
           && (sender.role & (OvNetData::ControlEnd | OvNetData::Master));
}

OvTransferEndpoint *OvStationClient::makeTransferEndpoint(OvConnection *connection)
{
    auto *channel = new OvTransferChannel(connection, m_transferPolicy);
    QMutexLocker locker(&lock());
    m_pendingTransfers.insert(keyOf(connection->data()), channel->pending());
    return channel;
}

void OvStationClient::setDeviceRole(int role)
{
    if (!isOneRole(role))
        return;
    changeLocalData([role](OvNetData &record) { record.role = role; });
    post(RoleChanged, std::make_tuple(0, role));
}

void OvStationClient::setAllowRelation(int allow)
{
    changeLocalData([allow](OvNetData &record) { record.allowRelation = allow != 0; });
}

void OvStationClient::breakRelation(const QString &key)
{
    OvConnection *connection = findConnection(key);
    if (connection && relationOf(key) != OvConnection::NoRelation)
        connection->changeRelationShip(false, localNodeData().role);
}

void OvStationClient::breakAllRelations()
{
    QStringList keys;
    {
        QMutexLocker locker(&lock());
        keys = m_relations.keys();
    }
    for (const QString &key : keys)
        breakRelation(key);
}

void OvStationClient::buildRelation(const QString &key, int roleMask, const QByteArray &proof)
{
    OvConnection *connection = findConnection(key);
    if (!connection || !(connection->role() & roleMask) || relationOf(key) != OvConnection::NoRelation)
        return;
    QPointer<OvStationClient> self(this);
    const bool proved = !proof.isEmpty();
    connection->changeRelationShip(true, localNodeData().role, proof, [self, key, proved](bool accepted) {
        if (self && !accepted && proved)
            STATION_LOG(qCCritical) << "密码错误，无法建立关系: key:" << key;
    });
}

void OvStationClient::checkPassword(QSharedPointer<OvNetFuture> future, const QString &key, const QByteArray &proof)
{
    OvDataPack pack;
    pack.setValue(OvDataPack::positionalKey(0), proof);
    OvClient::sendRequest(future, key, OvConnection::PasswordRequest, pack, false);
}

void OvStationClient::beginSync(bool localExecution, int syncFlags)
{
    m_pointer.beginSync(localExecution, syncFlags);
}

void OvStationClient::finishSync()
{
    m_pointer.finish();
}

void OvStationClient::quitSync()
{
    m_pointer.quitSync();
}

void OvStationClient::updateSelf(const QString &name, int progress, const std::function<QVariant()> &result)
{
    m_pointer.updateSelf(name, progress, result);
}

// ---- what connections ask ---------------------------------------------------

void OvStationClient::receiveCommand(OvConnection *connection, int type, const OvDataPack &pack)
{
    post(CommandArrived, std::make_tuple(keyOf(connection->data()), type, pack));
}

bool OvStationClient::acceptsRole(int role) const
{
    const OvNetData own = localNodeData();
    return own.allowRelation && isOneRole(role) && role < own.role;
}

bool OvStationClient::passwordProofMatches(OvConnection *connection, const QByteArray &proof) const
{
    OvConfiger *settings = OvConfiger::instance();
    const QString stored = settings ? OvLockPassword::storedHash(*settings) : QString();
    if (stored.isEmpty())
        return true;
    return OvAccessProof::accepts(stored, m_challenge, connection->data().key(), localNodeData().key(), proof);
}

bool OvStationClient::acceptsRelation(OvConnection *connection, int role, const OvDataPack &pack)
{
    if (!acceptsRole(role))
        return false;
    const QString controller = controllingKey();
    const QString key = keyOf(connection->data());
    if (!controller.isEmpty() && controller != key) {
        STATION_LOG(qCInfo) << "本机已被" << controller << "连接, 拒绝: " << key;
        return false;
    }
    if (!passwordProofMatches(connection, pack.value(OvDataPack::positionalKey(2)).toByteArray())) {
        STATION_LOG(qCWarning) << "访问密码校验失败, 拒绝建立关系: key:" << key;
        return false;
    }
    return true;
}

bool OvStationClient::acceptsPasswordProof(OvConnection *connection, const OvDataPack &pack)
{
    OvConfiger *settings = OvConfiger::instance();
    const QString stored = settings ? OvLockPassword::storedHash(*settings) : QString();
    return !stored.isEmpty()
           && OvAccessProof::accepts(stored, m_challenge, connection->data().key(), localNodeData().key(),
                                     pack.value(OvDataPack::positionalKey(0)).toByteArray());
}

QVariant OvStationClient::syncRequest(OvConnection *connection, int type, const OvDataPack &pack)
{
    // Lock-step runs between related stations only.
    const QString key = keyOf(connection->data());
    if (connection->isProven() && relationOf(key) == OvConnection::NoRelation) {
        STATION_LOG(qCWarning) << key << "[Request-Recv]" << " 消息类型:" << type
                               << " 描述: refused, no relation with the sender";
        return QVariant();
    }
    OvSyncPointRequests::handle(m_pointer, key, connection->isProven(), type, pack);
    return QVariant();
}

// ---- reports ----------------------------------------------------------------

void OvStationClient::reportComplete(const QString &key, const OvNetData &record)
{
    OvConnection *connection = findConnection(key);
    if (!connection)
        return;
    connect(connection, &OvConnection::buildDone, this,
            [this, key](OvConnection::RelationShip, OvConnection::RelationShip now) { relationChanged(key, now); });
    // A relation the peer asked for before the last channel opened.
    if (connection->relationShip() != relationOf(key))
        relationChanged(key, connection->relationShip());
    if (connection->isProven()) {
        reportProven(key, record);
        return;
    }
    // The command channel's challenge may still be under way.
    connect(connection->commandChannel(), &OvCommandChannel::opened, this, [this, key, record](bool proven) {
        if (proven)
            reportProven(key, record);
        else
            STATION_LOG(qCInfo) << "Station " << key << " did not prove the station secret; not reported";
    });
}

void OvStationClient::reportProven(const QString &key, const OvNetData &record)
{
    // A peer that did not prove the station secret (on this machine, with
    // no secret set) gets no relation, no command and no request answered:
    // the program is not told about it either.
    {
        QMutexLocker locker(&lock());
        if (m_reportedPeers.contains(key))
            return;
        m_reportedPeers.insert(key);
    }
    post(PeerConnected, std::make_tuple(key, record));
    // The table of a full heart beat that came before the proof.
    OvNetData latest;
    if (nodeData(key, latest))
        for (auto it = latest.data.cbegin(); it != latest.data.cend(); ++it)
            post(NamedDataArrived, std::make_tuple(key, it.key(), it.value()));
}

bool OvStationClient::recordChanged(const OvNetData &old, const OvNetData &received) const
{
    return old.name != received.name || old.role != received.role || old.bound != received.bound
           || old.boundKey != received.boundKey || old.allowRelation != received.allowRelation
           || old.instanceText != received.instanceText;
}

void OvStationClient::reportChanged(const QString &key, const OvNetData &record, const OvNetData &old)
{
    if (!isReported(key))
        return;
    post(PeerChanged, std::make_tuple(key, record, old));
}

void OvStationClient::reportTableEntry(const QString &key, const QString &name, const OvDataPack &pack)
{
    if (!isReported(key))
        return;
    post(NamedDataArrived, std::make_tuple(key, name, pack));
}

void OvStationClient::reportGone(const QString &key, const OvNetData &record)
{
    if (relationOf(key) != OvConnection::NoRelation)
        relationChanged(key, OvConnection::NoRelation);
    bool reported = false;
    {
        QMutexLocker locker(&lock());
        m_relations.remove(key);
        reported = m_reportedPeers.remove(key);
    }
    if (reported)
        post(PeerGone, std::make_tuple(key, record));
}

bool OvStationClient::isReported(const QString &key) const
{
    QMutexLocker locker(&lock());
    return m_reportedPeers.contains(key);
}

void OvStationClient::relationChanged(const QString &key, int now)
{
    {
        QMutexLocker locker(&lock());
        m_relations.insert(key, now);
    }
    updateBinding();
    STATION_LOG(qCInfo) << (now == OvConnection::NoRelation ? "断开关系：" : "建立关系：") << key;
    post(RelationChanged, std::make_tuple(key, relatedKeys(allRoles), now != OvConnection::NoRelation));
}

void OvStationClient::updateBinding()
{
    const QString controller = controllingKey();
    OvNetData controllerRecord;
    const bool known = !controller.isEmpty() && nodeData(controller, controllerRecord);
    changeLocalData([known, controllerRecord](OvNetData &record) {
        record.bound = known;
        record.boundKey = known ? controllerRecord.key() : QString();
    });
}

#include "shell/OvSDNetwork.h"

#include "shell/IOrvaneProvider.h"
#include "shell/OvLogCategories.h"
#include "shell/OvNetworkCore.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvSDNetworkCommandLink.h"
#include "shell/OvSDNetworkRelations.h"
#include "shell/OvStationRelations.h"
#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "network/link/OvNetFuture.h"
#include "network/link/OvStationSettingsRecords.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkAdatper.h"
#include "ovconfig/OvConfiger.h"
#include "singleton/Instance.h"
#include "singleton/OvReleaseCallbacks.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <dlfcn.h>
#include <tuple>
#include <utility>

#define SD_LOG(level) level(sdNetWorkCategory).noquote().nospace()

namespace {

const QLatin1String versionKey("SDNetworkVersion");
const QLatin1String listsKey("OrvaneConnectionName");
const QLatin1String tableKey("SDNetworkConnectionData");
const QLatin1String equipmentKey("EquipmentName");
const QLatin1String exeKey("ExeName");
const QLatin1String roleKey("OrvaneDeviceRole");
const QLatin1String allowKey("SDNetworkConnectionAllow");
const QLatin1String oldLayout("1.0");
const QLatin1String currentLayout("2.0");
constexpr int displayEnd = OvNetData::DisplayEnd;
constexpr int lockCommand = 5;
constexpr int systemSettingCommand = 6;

OvSDNetwork::PasswordCheck &passwordCheck()
{
    static OvSDNetwork::PasswordCheck check;
    return check;
}

IOrvaneProvider *hostProvider()
{
    // The running executable's export, looked up once.
    static GetOrvaneProviderFn lookup = [] {
        void *self = dlopen(nullptr, RTLD_NOW);
        if (!self)
            std::printf("LoadLibrary failed\n");
        auto found = self ? reinterpret_cast<GetOrvaneProviderFn>(dlsym(self, "GetOrvaneProvider")) : nullptr;
        if (!found)
            SD_LOG(qCCritical) << "can not find this function " << "GetOrvaneProvider";
        return found;
    }();
    return lookup ? lookup() : nullptr;
}

// A record built from a key alone: the address before the first ":" and,
// for a peer key, the identifier after the last.
OvNetData recordFromKey(const QString &key, bool withIdentifier)
{
    OvNetData record;
    const int first = key.indexOf(QLatin1Char(':'));
    record.address = QHostAddress(first < 0 ? key : key.left(first));
    if (withIdentifier && first >= 0)
        record.identifier = key.mid(key.lastIndexOf(QLatin1Char(':')) + 1);
    return record;
}

} // namespace

// ---- the thread and the main-thread receiver --------------------------------

class OvSDNetwork::Thread : public QThread
{
public:
    explicit Thread(OvSDNetwork &service) : m_service(service) {}
    OvNetworkCore *core() const { return m_core.load(); }
    bool ended() const { return m_ended.load(); }
    // What the core is made with, taken on the main thread before the start:
    // the main thread turns events while it waits, which may publish more.
    void prepare(const QString &equipmentName, int deviceRole, const QMap<QString, OvDataPack> &namedData)
    {
        m_equipmentName = equipmentName;
        m_deviceRole = deviceRole;
        m_namedData = namedData;
    }

protected:
    void run() override
    {
        m_ended = false;
        IOrvaneProvider *provider = m_service.m_provider ? m_service.m_provider() : hostProvider();
        QObject *made = provider ? provider->createNetworkCore(m_equipmentName, m_deviceRole, m_namedData, nullptr)
                                 : nullptr;
        auto *core = dynamic_cast<OvNetworkCore *>(made);
        if (!core) {
            if (made)
                provider->releaseNetworkCore(&made);
            m_ended = true;
            return;
        }
        core->start();
        m_core = core;
        SD_LOG(qCDebug) << "自组网启动成功";
        exec();
        m_core = nullptr;
        provider->releaseNetworkCore(&made);
        m_ended = true;
    }

private:
    OvSDNetwork &m_service;
    QString m_equipmentName;
    int m_deviceRole = OvNetData::Master;
    QMap<QString, OvDataPack> m_namedData;
    std::atomic<OvNetworkCore *> m_core{nullptr};
    std::atomic<bool> m_ended{false};
};

class OvSDNetwork::Receiver : public QObject
{
public:
    explicit Receiver(OvSDNetwork &service) : m_service(service) {}

protected:
    void customEvent(QEvent *event) override { m_service.customEvent(event); }

private:
    OvSDNetwork &m_service;
};

OvSDNetwork::OvSDNetwork() = default;

OvSDNetwork::~OvSDNetwork()
{
    removeSeams();
    stopNetwork();
    if (OvSDNetwork::shared() == this)
        install(nullptr);
}

OvSDNetwork *OvSDNetwork::createService(ProviderLookup provider)
{
    auto *service = new OvSDNetwork;
    service->activate(std::move(provider));
    install(service);
    service->installSeams();
    addReleaseCallback([service] { delete service; });
    return service;
}

void OvSDNetwork::installSeams()
{
    if (m_commandLink)
        return;
    m_commandLink = std::make_unique<OvSDNetworkCommandLink>(*this);
    m_relationsLink = std::make_unique<OvSDNetworkRelations>(*this);
    m_previousCommandNetwork = OvCMD::OvStationNetwork::install(m_commandLink.get());
    OvStationRelations::install(m_relationsLink.get());
}

void OvSDNetwork::removeSeams()
{
    if (!m_commandLink)
        return;
    if (OvStationRelations::shared() == m_relationsLink.get())
        OvStationRelations::install(nullptr);
    if (OvCMD::OvStationNetwork::current() == m_commandLink.get())
        OvCMD::OvStationNetwork::install(m_previousCommandNetwork);
    m_relationsLink.reset();
    m_commandLink.reset();
}

void OvSDNetwork::setPasswordCheck(const PasswordCheck &check)
{
    passwordCheck() = check;
}

void OvSDNetwork::activate(ProviderLookup provider)
{
    if (m_receiver)
        return;
    qRegisterMetaType<OvNetData>("OvNetData");
    m_provider = std::move(provider);
    m_receiver = std::make_unique<Receiver>(*this);
    for (int id : {int(CommandArrived), int(NodeRecordArrived), int(PeerGone), int(PeerChanged), int(RoleChanged),
                   int(RelationChanged), int(ClockSynced), int(SettingsChanged), int(OvShellMsg::ProjectOpen),
                   int(OvShellMsg::ProjectClosing), int(OvShellMsg::ProjectClosed)})
        OvMsgEngine::instance()->subscribe(m_receiver.get(), id);
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, m_receiver.get(), [this] { stopNetwork(); });
    if (OvNetworkAdatper *adapter = Instance<OvNetworkAdatper>::instance())
        QObject::connect(adapter, &OvNetworkAdatper::networkAdapterInitialized, m_receiver.get(),
                         [this] { onNetworkAdapterReady(); });
}

void OvSDNetwork::onNetworkAdapterReady()
{
    OvNetworkAdatper *adapter = Instance<OvNetworkAdatper>::instance();
    if (adapter && !adapter->ipText().isEmpty())
        startNetwork();
}

void OvSDNetwork::startNetwork()
{
    loadSettings();
    if (!m_thread)
        m_thread = std::make_unique<Thread>(*this);
    if (!m_thread->isRunning() && !m_thread->core()) {
        m_thread->prepare(m_equipmentName, m_deviceRole, m_published);
        m_thread->start(QThread::InheritPriority);
        InvokerHelper::waitUntil(INT_MAX, [this] { return m_thread->core() || m_thread->ended(); },
                                 QEventLoop::ExcludeUserInputEvents);
        // What was published while the core was being made.
        for (auto it = m_published.cbegin(); it != m_published.cend(); ++it)
            publishNodeData(it.key(), it.value());
    }
    OvMsgEngine::instance()->sendSignal(NetworkStarted, true);
}

void OvSDNetwork::stopNetwork()
{
    if (!m_thread || !m_thread->isRunning())
        return;
    m_thread->quit();
    m_thread->wait();
}

OvNetworkCore *OvSDNetwork::core() const
{
    return m_thread ? m_thread->core() : nullptr;
}

void OvSDNetwork::queue(std::function<void(OvNetworkCore *)> call) const
{
    OvNetworkCore *current = core();
    if (!current)
        return;
    QMetaObject::invokeMethod(current->object(), [current, call] { call(current); }, Qt::AutoConnection);
}

// ---- settings ---------------------------------------------------------------

QByteArray OvSDNetwork::relationListsBytes(const QMap<int, QMap<int, QStringList>> &lists)
{
    return OvStationSettingsRecords::relationListsBytes(lists);
}

QByteArray OvSDNetwork::nodeTableBytes(const QMap<QString, OvNetData> &table)
{
    return OvStationSettingsRecords::nodeTableBytes(table);
}

QMap<QString, OvNetData> OvSDNetwork::readNodeTable(const QByteArray &bytes)
{
    return OvStationSettingsRecords::readNodeTable(bytes);
}

void OvSDNetwork::loadSettings()
{
    OvConfiger *settings = OvConfiger::instance();
    if (!settings)
        return;
    const QString layout = settings->stringValue(versionKey);
    m_relationLists = OvStationSettingsRecords::readRelationLists(
        QByteArray::fromBase64(settings->stringValue(listsKey).toLatin1()), layout == oldLayout);
    // Display-end lists are never restored.
    for (auto &inner : m_relationLists)
        inner.remove(displayEnd);
    m_nodes = readNodeTable(QByteArray::fromBase64(settings->stringValue(tableKey).toLatin1()));
    m_equipmentName = settings->stringValue(equipmentKey);
    if (settings->stringValue(exeKey) == QLatin1String("Display")) {
        m_deviceRole = displayEnd;
    } else {
        const int stored = settings->getConfigInt(roleKey);
        const int role = layout == oldLayout ? stored * 2 : stored;
        m_deviceRole = role > 0 ? role : int(OvNetData::Master);
        m_autoBuildRoles |= displayEnd;
    }
}

void OvSDNetwork::saveSettings()
{
    OvConfiger *settings = OvConfiger::instance();
    if (!settings)
        return;
    settings->setConfigValue(versionKey, QString(currentLayout));
    settings->setConfigValue(listsKey, QString::fromLatin1(relationListsBytes(m_relationLists).toBase64()));
    settings->setConfigValue(tableKey, QString::fromLatin1(nodeTableBytes(m_nodes).toBase64()));
}

// ---- records ----------------------------------------------------------------

bool OvSDNetwork::hasCore() const
{
    return core() != nullptr;
}

int OvSDNetwork::localRole() const
{
    return localNode().role;
}

OvNetData OvSDNetwork::localNode() const
{
    if (OvNetworkCore *current = core())
        return current->localNodeData();
    return OvNetData();
}

OvNetData OvSDNetwork::nodeData(const QString &peerKey) const
{
    OvNetData record;
    if (OvNetworkCore *current = core())
        if (current->nodeData(peerKey, record))
            return record;
    const OvNetData own = localNode();
    if (own.isValid() && own.peerKey() == peerKey)
        return own;
    const auto stored = m_nodes.constFind(peerKey);
    if (stored != m_nodes.cend())
        return stored.value();
    return recordFromKey(peerKey, true);
}

OvNetData OvSDNetwork::nodeDataByKey(const QString &fullKey) const
{
    OvNetData record;
    if (OvNetworkCore *current = core())
        if (current->nodeDataByFullKey(fullKey, record))
            return record;
    const OvNetData own = localNode();
    if (own.isValid() && own.key() == fullKey)
        return own;
    for (const OvNetData &stored : m_nodes)
        if (stored.key() == fullKey)
            return stored;
    return recordFromKey(fullKey, false);
}

OvNetData OvSDNetwork::nodeRecord(const QString &keyOrAddress) const
{
    OvNetData record = nodeData(keyOrAddress);
    if (!record.isValid())
        record.role = 0;
    return record;
}

OvNetData OvSDNetwork::nodeOf(const QString &name) const
{
    OvNetData record;
    if (OvNetworkCore *current = core())
        if (current->nodeData(name, record))
            return record;
    return m_nodes.value(name);
}

bool OvSDNetwork::isProvenPeer(const QString &key) const
{
    OvNetworkCore *current = core();
    if (!current)
        return false;
    if (current->isProven(key))
        return true;
    OvNetData record;
    return current->nodeDataByFullKey(key, record) && current->isProven(record.peerKey());
}

bool OvSDNetwork::addNode(const QString &name, const OvNetData &node)
{
    if (!node.isValid()) {
        SD_LOG(qCCritical) << "设置的网络节点数据无效： key:" << node.peerKey();
        return false;
    }
    m_nodes.insert(name, node);
    return true;
}

void OvSDNetwork::publishNodeData(const QString &name, const OvDataPack &pack)
{
    const OvDataPack copy = pack.clone();
    if (hasCore()) {
        queue([name, copy](OvNetworkCore *current) { current->setLocalData(name, copy); });
        return;
    }
    m_published.insert(name, copy);
}

// ---- relation lists ---------------------------------------------------------

QStringList OvSDNetwork::nodeNames(int roleMask) const
{
    const QMap<int, QStringList> lists = m_relationLists.value(localRole());
    if (lists.contains(roleMask))
        return lists.value(roleMask);
    QStringList names;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        if ((it.key() & roleMask) == it.key())
            for (const QString &name : it.value())
                if (!names.contains(name))
                    names.append(name);
    return names;
}

QStringList OvSDNetwork::knownNames(int roleMask) const
{
    QStringList names = connectionNames(roleMask);
    for (const QString &name : nodeNames(roleMask))
        if (!names.contains(name))
            names.append(name);
    return names;
}

bool OvSDNetwork::isStored(const QString &peerKey, int peerRole) const
{
    return m_relationLists.value(localRole()).value(peerRole).contains(peerKey);
}

void OvSDNetwork::upgradeSettings(int peerRole, const QStringList &peerKeys)
{
    const QStringList old = m_relationLists.value(localRole()).value(peerRole);
    const QSet<QString> oldSet(old.cbegin(), old.cend());
    const QSet<QString> newSet(peerKeys.cbegin(), peerKeys.cend());
    const QSet<QString> removed = oldSet - newSet;
    const QSet<QString> added = newSet - oldSet;
    for (const QString &key : removed) {
        m_nodes.remove(key);
        if (isRole(peerRole))
            breakRelation(key);
    }
    for (const QString &key : added) {
        const OvNetData record = nodeData(key);
        if (record.isValid())
            m_nodes.insert(key, record);
        if (isRole(peerRole))
            buildRelation(key, peerRole);
    }
    m_relationLists[localRole()][peerRole] = peerKeys;
    saveSettings();
    if (!removed.isEmpty() || !added.isEmpty())
        OvMsgEngine::instance()->sendSignal(RelationListsChanged, true);
}

void OvSDNetwork::setRelationName(int peerRole, const QString &peerKey)
{
    upgradeSettings(peerRole, peerKey.isEmpty() ? QStringList() : QStringList{peerKey});
}

void OvSDNetwork::setRelations(int roleMask, const QStringList &names)
{
    upgradeSettings(roleMask, names);
}

// ---- queries of the core ----------------------------------------------------

QStringList OvSDNetwork::connectionNames(int roleMask) const
{
    OvNetworkCore *current = core();
    return current ? current->connectedKeys(roleMask) : QStringList();
}

QStringList OvSDNetwork::relatedConnectionNames(int roleMask) const
{
    OvNetworkCore *current = core();
    return current ? current->relatedKeys(roleMask) : QStringList();
}

bool OvSDNetwork::hasConnection(const QString &name, int roleMask) const
{
    // Without a core a stand-in's own connections answer.
    OvNetworkCore *current = core();
    return current ? current->isRelated(name, roleMask) : connectionNames(roleMask).contains(name);
}

bool OvSDNetwork::isIndependent() const
{
    OvNetworkCore *current = core();
    return !current || current->isIndependent();
}

bool OvSDNetwork::isStandalone() const
{
    OvNetworkCore *current = core();
    return !current || current->isStandalone();
}

QString OvSDNetwork::controllingKey() const
{
    OvNetworkCore *current = core();
    return current ? current->controllingKey() : QString();
}

bool OvSDNetwork::canSync(bool localExecution) const
{
    OvNetworkCore *current = core();
    return current && current->canSync(localExecution);
}

bool OvSDNetwork::isClockSynced(const QString &peerKey) const
{
    return hasCore() && m_clockSyncedPeers.contains(peerKey);
}

bool OvSDNetwork::canRelate(const QString &peerKey, int roleMask) const
{
    OvNetworkCore *current = core();
    if (!current || !current->hasConnection(peerKey))
        return false;
    const OvNetData record = nodeData(peerKey);
    if (!(record.role & roleMask) || !record.allowRelation)
        return false;
    return !record.bound || record.boundKey == localNode().key();
}

// ---- relations --------------------------------------------------------------

void OvSDNetwork::setDeviceRole(int role)
{
    if (!hasCore())
        return;
    if (OvConfiger *settings = OvConfiger::instance())
        settings->setConfigValue(roleKey, role);
    m_autoBuildRoles = 0;
    queue([role](OvNetworkCore *current) { current->setDeviceRole(role); });
    if (role == OvNetData::Master)
        autoBuildRelations(displayEnd, true);
}

void OvSDNetwork::setEquipmentName(const QString &name)
{
    OvNetworkCore *current = core();
    if (!current)
        return;
    if (OvConfiger *settings = OvConfiger::instance())
        settings->setConfigValue(equipmentKey, name);
    current->setNodeText(name);
}

void OvSDNetwork::buildRelation(const QString &peerKey, int roleMask)
{
    const OvNetData record = nodeData(peerKey);
    if (!record.allowRelation)
        return;
    const PasswordCheck &check = passwordCheck();
    if (check.accepted && !check.accepted(record.key())) {
        SD_LOG(qCCritical) << "密码错误，无法建立关系: key:" << peerKey;
        return;
    }
    OvNetworkCore *current = core();
    if (!current || current->isRelated(peerKey, roleMask))
        return;
    const QByteArray proof = check.proof ? check.proof(record, localNode()) : QByteArray();
    queue([peerKey, roleMask, proof](OvNetworkCore *core) { core->buildRelation(peerKey, roleMask, proof); });
}

void OvSDNetwork::breakRelation(const QString &peerKey)
{
    queue([peerKey](OvNetworkCore *current) { current->breakRelation(peerKey); });
}

void OvSDNetwork::breakAllRelations()
{
    if (!hasCore())
        return;
    SD_LOG(qCInfo) << "断开建立的所有关系";
    queue([](OvNetworkCore *current) { current->breakAllRelations(); });
}

void OvSDNetwork::autoBuildRelations(int roleMask, bool enable)
{
    m_autoBuildRoles = enable ? (m_autoBuildRoles | roleMask) : (m_autoBuildRoles & ~roleMask);
    OvDataPack pack;
    pack.setValue(QStringLiteral("autoBuild"), m_autoBuildRoles);
    setLocalData(QStringLiteral("AppAutoBuild"), pack);
    if (enable) {
        for (const QString &key : m_relationLists.value(localRole()).value(roleMask))
            buildRelation(key, roleMask);
        return;
    }
    for (const QString &key : relatedConnectionNames(roleMask))
        breakRelation(key);
}

// ---- sending ----------------------------------------------------------------

void OvSDNetwork::forwardCommand(int syncFlags, int type, const OvDataPack &pack)
{
    const OvDataPack copy = pack.clone();
    queue([syncFlags, type, copy](OvNetworkCore *current) { current->forwardCommand(syncFlags, type, copy); });
}

void OvSDNetwork::sendCommand(const QString &peerKey, int type, const OvDataPack &pack)
{
    queue([peerKey, type, pack](OvNetworkCore *current) {
        current->sendRequest(QSharedPointer<OvNetFuture>(), peerKey, type, pack, false);
    });
}

void OvSDNetwork::sendCommandTo(const QStringList &connections, int type, const OvDataPack &pack)
{
    for (const QString &key : connections)
        sendCommand(key, type, pack);
}

QSharedPointer<OvNetFuture> OvSDNetwork::newRequestFuture(int waitMs) const
{
    OvNetworkCore *current = core();
    if (!current)
        return {};
    auto future = QSharedPointer<OvNetFuture>::create(waitMs);
    future->moveToThread(current->object()->thread());
    return future;
}

void OvSDNetwork::queueRequest(const QSharedPointer<OvNetFuture> &future, const QString &peerKey, int type,
                               const OvDataPack &pack, bool poll) const
{
    queue([future, peerKey, type, pack, poll](OvNetworkCore *core) { core->sendRequest(future, peerKey, type, pack, poll); });
}

QSharedPointer<OvNetFuture> OvSDNetwork::sendRequestAsync(const QString &peerKey, int type, const OvDataPack &pack,
                                                          bool poll, int waitMs)
{
    QSharedPointer<OvNetFuture> future = newRequestFuture(waitMs);
    if (future)
        queueRequest(future, peerKey, type, pack, poll);
    return future;
}

QSharedPointer<OvNetFuture> OvSDNetwork::sendRequestToAllAsync(const QStringList &peerKeys, int type,
                                                               const OvDataPack &pack, int waitMs)
{
    QSharedPointer<OvNetFuture> future = newRequestFuture(waitMs);
    if (!future)
        return {};
    queue([future, peerKeys, type, pack](OvNetworkCore *core) { core->sendRequestToKeys(future, peerKeys, type, pack, true); });
    return future;
}

QSharedPointer<OvNetFuture> OvSDNetwork::sendRequestToRolesAsync(int roleMask, int type, const OvDataPack &pack,
                                                                 int waitMs)
{
    QSharedPointer<OvNetFuture> future = newRequestFuture(waitMs);
    if (!future)
        return {};
    queue([future, roleMask, type, pack](OvNetworkCore *core) { core->sendRequestToRoles(future, roleMask, type, pack); });
    return future;
}

QVariant OvSDNetwork::sendRequest(const QString &peerKey, int type, const OvDataPack &pack, bool poll, int waitMs)
{
    QSharedPointer<OvNetFuture> future = sendRequestAsync(peerKey, type, pack, poll, waitMs);
    if (!future)
        return QVariant();
    QObject receiver;
    QVariant result;
    QSharedPointer<OvNetFuture> held = future;
    QObject::connect(future.data(), &OvNetFuture::finished, &receiver, [&result, &held](const QVariant &value) {
        result = value;
        held.reset();
    });
    if (future->isFinished()) {
        result = future->result();
        held.reset();
    }
    future.reset();
    InvokerHelper::waitUntil(waitMs, [&held] { return held.isNull(); }, QEventLoop::ExcludeUserInputEvents);
    return result;
}

bool OvSDNetwork::sendRequestToAll(const QStringList &peerKeys, int type, const OvDataPack &pack, int waitMs)
{
    QSharedPointer<OvNetFuture> future = sendRequestToAllAsync(peerKeys, type, pack, waitMs);
    if (!future)
        return true;
    InvokerHelper::waitUntil(waitMs, [future] { return future->isFinished(); }, QEventLoop::ExcludeUserInputEvents);
    return future->isFinished();
}

bool OvSDNetwork::sendRequestToRoles(int roleMask, int type, const OvDataPack &pack, int waitMs)
{
    QSharedPointer<OvNetFuture> future = sendRequestToRolesAsync(roleMask, type, pack, waitMs);
    if (!future)
        return true;
    InvokerHelper::waitUntil(waitMs, [future] { return future->isFinished(); }, QEventLoop::ExcludeUserInputEvents);
    return future->isFinished();
}

bool OvSDNetwork::sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done)
{
    return sendRequestWithReply(name, type, pack, false, waitMs, std::move(done));
}

bool OvSDNetwork::sendRequestWithReply(const QString &name, int type, const OvDataPack &pack, bool poll, int waitMs,
                                       Reply done)
{
    QSharedPointer<OvNetFuture> future = newRequestFuture(waitMs);
    if (!future)
        return false;
    // Connected before the request leaves: on a busy machine its reply
    // came back, and the future finished, before this thread connected,
    // and the reply was taken for one that never came.
    QObject *context = m_receiver ? static_cast<QObject *>(m_receiver.get()) : QCoreApplication::instance();
    QObject::connect(future.data(), &OvNetFuture::finished, context, [future, done](const QVariant &result) {
        if (done)
            done(result, !OvNetFuture::isTimeout(result));
    });
    queueRequest(future, name, type, pack, poll);
    return true;
}

bool OvSDNetwork::checkPeerProof(const QString &fullKey, const QByteArray &proof, std::function<void(bool)> done)
{
    OvNetworkCore *current = core();
    const OvNetData record = nodeDataByKey(fullKey);
    if (!current || !current->hasConnection(record.peerKey()))
        return false;
    auto future = QSharedPointer<OvNetFuture>::create(10000);
    future->moveToThread(current->object()->thread());
    QObject *context = m_receiver ? static_cast<QObject *>(m_receiver.get()) : QCoreApplication::instance();
    QObject::connect(future.data(), &OvNetFuture::finished, context, [future, done](const QVariant &result) {
        if (done)
            done(!OvNetFuture::isTimeout(result) && result.toBool());
    });
    const QString peerKey = record.peerKey();
    queue([future, peerKey, proof](OvNetworkCore *core) { core->checkPassword(future, peerKey, proof); });
    return true;
}

void OvSDNetwork::sendFiles(const QString &peerKey, const QStringList &paths)
{
    queue([peerKey, paths](OvNetworkCore *current) { current->sendFiles(peerKey, paths); });
}

void OvSDNetwork::abortTransfers(const QString &peerKey)
{
    queue([peerKey](OvNetworkCore *current) { current->cancelTransfers(peerKey); });
}

qint64 OvSDNetwork::pendingTransferBytes(const QString &peerKey) const
{
    OvNetworkCore *current = core();
    return current ? current->pendingTransferBytes(peerKey) : 0;
}

// ---- lock-step relays -------------------------------------------------------

void OvSDNetwork::beginSync(bool localExecution, int syncFlags)
{
    queue([localExecution, syncFlags](OvNetworkCore *current) { current->beginSync(localExecution, syncFlags); });
}

void OvSDNetwork::updateSelf(const QString &name, int progress, const std::function<QVariant()> &result)
{
    queue([name, progress, result](OvNetworkCore *current) { current->updateSelf(name, progress, result); });
}

void OvSDNetwork::finishSync()
{
    queue([](OvNetworkCore *current) { current->finishSync(); });
}

void OvSDNetwork::quitSync()
{
    queue([](OvNetworkCore *current) { current->quitSync(); });
}

// ---- bus messages -----------------------------------------------------------

void OvSDNetwork::onCommandArrived(const QString &peerKey, int type, const OvDataPack &pack)
{
    OvNetworkCore *current = core();
    // Only the station that controls this one commands it, over a
    // connection that proved the station secret.
    if (!current || current->controllingKey() != peerKey || !current->isProven(peerKey)) {
        SD_LOG(qCWarning) << "[Command-Recv] dropped: " << peerKey << " does not control this station, 消息类型:"
                          << type;
        return;
    }
    if (type != lockCommand && type != systemSettingCommand && !OvProjectStateProbe::isOpen()) {
        // A project that is loading (its parts turn events meanwhile) is
        // the one the controlling station's commands are meant for: they
        // wait for it, in order, instead of being lost.
        if (OvProjectStateProbe::state() == OvProjectState::Loading && m_heldCommands.size() < maxHeldCommands) {
            SD_LOG(qCInfo) << "[Command-Recv] held until the project is open: " << peerKey << ", 消息类型:" << type;
            m_heldCommands.append(HeldCommand{peerKey, type, pack});
            return;
        }
        SD_LOG(qCWarning) << "[Command-Recv] dropped: no project is open here (state "
                          << OvProjectStateProbe::state() << "), from " << peerKey << ", 消息类型:" << type;
        return;
    }
    OvNetData record;
    current->nodeData(peerKey, record);
    OvCMD::executeReceivedCommand(type, pack,
                                  OvCMD::CommandOrigin{record.address.toString(), record.role, true, peerKey});
}

void OvSDNetwork::runHeldCommands()
{
    const QList<HeldCommand> held = std::exchange(m_heldCommands, {});
    // Each goes through the same door again: a relation that ended
    // meanwhile drops what came by it.
    for (const HeldCommand &command : held)
        onCommandArrived(command.peerKey, command.type, command.pack);
}

void OvSDNetwork::dropHeldCommands()
{
    if (!m_heldCommands.isEmpty())
        SD_LOG(qCWarning) << "[Command-Recv] dropped " << m_heldCommands.size()
                          << " commands held for a project that did not open";
    m_heldCommands.clear();
}

void OvSDNetwork::onPeerConnected(const QString &peerKey, const OvNetData &record)
{
    removeClockSynced(peerKey);
    if (!isRole(record.role))
        return;
    QTimer::singleShot(autoBuildDelayMs, m_receiver.get(), [this, peerKey, role = record.role] {
        qCDebug(orvaneCategory).noquote() << "AutoBuild!----" << peerKey;
        if (isStored(peerKey, role))
            buildRelation(peerKey, role);
    });
}

void OvSDNetwork::onPeerChanged(const QString &peerKey, const OvNetData &record, const OvNetData &old)
{
    if (!isRole(record.role))
        return;
    const bool stored = isStored(peerKey, record.role);
    if (((old.bound && !record.bound) || old.role != record.role) && stored)
        buildRelation(peerKey, record.role);
    OvNetworkCore *current = core();
    const bool related = current && current->isRelated(peerKey, record.role);
    if (!record.allowRelation && related) {
        if (stored)
            breakRelation(peerKey);
    } else if (!related && stored) {
        buildRelation(peerKey, record.role);
    }
}

void OvSDNetwork::onRoleChanged(int role)
{
    const QMap<int, QStringList> lists = m_relationLists.value(role);
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        if (isRole(it.key()))
            for (const QString &key : it.value())
                buildRelation(key, it.key());
}

void OvSDNetwork::customEvent(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    if (!message)
        return;
    const int id = int(event->type());
    if (id == CommandArrived) {
        if (const auto *value = message->valueAs<std::tuple<QString, int, OvDataPack>>())
            onCommandArrived(std::get<0>(*value), std::get<1>(*value), std::get<2>(*value));
    } else if (id == NodeRecordArrived) {
        if (const auto *value = message->valueAs<std::tuple<QString, OvNetData>>())
            onPeerConnected(std::get<0>(*value), std::get<1>(*value));
    } else if (id == PeerGone) {
        if (const auto *value = message->valueAs<std::tuple<QString, OvNetData>>())
            removeClockSynced(std::get<0>(*value));
    } else if (id == PeerChanged) {
        if (const auto *value = message->valueAs<std::tuple<QString, OvNetData, OvNetData>>())
            onPeerChanged(std::get<0>(*value), std::get<1>(*value), std::get<2>(*value));
    } else if (id == RoleChanged) {
        if (const auto *value = message->valueAs<std::tuple<int, int>>())
            onRoleChanged(std::get<1>(*value));
    } else if (id == RelationChanged) {
        if (const auto *value = message->valueAs<std::tuple<QString, QStringList, bool>>())
            if (!std::get<2>(*value))
                removeClockSynced(std::get<0>(*value));
    } else if (id == OvShellMsg::ProjectOpen) {
        if (OvProjectStateProbe::isOpen())
            runHeldCommands();
    } else if (id == OvShellMsg::ProjectClosing || id == OvShellMsg::ProjectClosed) {
        dropHeldCommands();
    } else if (id == ClockSynced) {
        if (const auto *value = message->valueAs<QString>())
            m_clockSyncedPeers.append(*value);
    } else if (id == SettingsChanged) {
        const auto *keys = message->valueAs<QStringList>();
        OvConfiger *settings = OvConfiger::instance();
        if (keys && settings && keys->contains(allowKey) && hasCore()) {
            const int allow = settings->getConfigInt(allowKey);
            queue([allow](OvNetworkCore *current) { current->setAllowRelation(allow); });
        }
    }
}

#include "app/OvSDNetwork.h"

#include "core/OvClient.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"
#include "network/link/OvStationSecret.h"
#include "core/OvPeerLogging.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSet>
#include <QSysInfo>

OvSDNetwork::OvSDNetwork(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<OvNetData>("OvNetData");
    qRegisterMetaType<OvDataPack>("OvDataPack");
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &OvSDNetwork::stop);
}

OvSDNetwork::~OvSDNetwork()
{
    stop();
}

void OvSDNetwork::setTransferPolicy(const OvTransferPolicy &policy)
{
    m_transferPolicy = std::make_unique<OvTransferPolicy>(policy);
}

void OvSDNetwork::configureAsDaemon(const OvDaemonNetworkOptions &options)
{
    OvClientOptions peers;
    peers.discoveryPort = options.discoveryPort;
    for (const OvDaemonNetworkOptions::Target &target : options.discoveryTargets)
        peers.targets.append(OvClientOptions::Target(target.address, target.port));
    peers.tcpPort = options.tcpPort;
    peers.secret = OvStationSecret::current();
    setNodeName(options.effectiveNodeName());
    setOptions(peers);
    setTransferPolicy(OvDaemonTransfer::policy(&OvTransferExpectations::process()));
}

void OvSDNetwork::start()
{
    if (m_nodeName.isEmpty())
        m_nodeName = QSysInfo::machineHostName();
    QThread::start();
    while (!m_core.load() && isRunning())
        QThread::msleep(1);
}

void OvSDNetwork::stop()
{
    if (!isRunning())
        return;
    quit();
    wait();
}

void OvSDNetwork::run()
{
    OvClient *core = nullptr;
    {
        // Node data set meanwhile either waits here or finds the core.
        QMutexLocker locker(&m_pendingLock);
        core = new OvClient(m_nodeName, m_pending, m_options);
        m_pending.clear();
        if (m_transferPolicy)
            core->setTransferPolicy(*m_transferPolicy);
        // Queued to this object's thread: the handlers take commands there.
        connect(core, &OvClient::commandReceived, this, &OvSDNetwork::commandReceived);
        core->start();
        m_core = core;
    }
    qCDebug(lcDaemonNetwork) << "自组网启动成功";
    exec();
    m_core = nullptr;
    delete core;
}

OvNetData OvSDNetwork::defaultRecord()
{
    OvNetData record;
    record.magic = OvNetData::daemonMagic;
    return record;
}

void OvSDNetwork::onCoreThread(std::function<void(OvClient &core)> work)
{
    OvClient *core = m_core.load();
    if (!core)
        return;
    if (QThread::currentThread() == core->thread())
        work(*core);
    else
        QMetaObject::invokeMethod(core, [core, work = std::move(work)] { work(*core); }, Qt::QueuedConnection);
}

OvNetData OvSDNetwork::localNode() const
{
    OvClient *core = m_core.load();
    return core ? core->localNodeData() : defaultRecord();
}

OvNetData OvSDNetwork::nodeRecord(const QString &name) const
{
    OvNetData record = defaultRecord();
    nodeRecord(name, record);
    return record;
}

bool OvSDNetwork::nodeRecord(const QString &name, OvNetData &out) const
{
    OvClient *core = m_core.load();
    return core && core->nodeData(name, out);
}

QStringList OvSDNetwork::connectionNames() const
{
    OvClient *core = m_core.load();
    if (!core)
        return QStringList();
    const QStringList names = core->connectionNames();
    QStringList once;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (!seen.contains(name)) {
            seen.insert(name);
            once.append(name);
        }
    }
    return once;
}

void OvSDNetwork::forEachProvenNode(const std::function<void(const OvNetData &)> &visit) const
{
    if (OvClient *core = m_core.load())
        core->forEachProvenNode(visit);
}

QMap<QString, OvDataPack> OvSDNetwork::pendingNodeData() const
{
    QMutexLocker locker(&m_pendingLock);
    return m_pending;
}

void OvSDNetwork::setNodeData(const QString &key, const OvDataPack &pack)
{
    OvDataPack copy = pack.clone();
    {
        QMutexLocker locker(&m_pendingLock);
        if (!m_core.load()) {
            m_pending.insert(key, copy);
            return;
        }
    }
    onCoreThread([key, copy](OvClient &core) { core.setLocalData(key, copy); });
}

void OvSDNetwork::sendCommand(const QString &name, int type, const OvDataPack &pack)
{
    OvDataPack copy = pack.clone();
    onCoreThread([name, type, copy](OvClient &core) { core.sendCommand(name, type, copy); });
}

void OvSDNetwork::sendFiles(const QString &name, const QString &path)
{
    onCoreThread([name, path](OvClient &core) { core.sendFiles(name, {path}); });
}

void OvSDNetwork::abortTransfers()
{
    OvClient *core = m_core.load();
    if (!core)
        return;
    if (QThread::currentThread() == core->thread())
        core->abortTransfers();
    else
        QMetaObject::invokeMethod(core, [core] { core->abortTransfers(); }, Qt::BlockingQueuedConnection);
}

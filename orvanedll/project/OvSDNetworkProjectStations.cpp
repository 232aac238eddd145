#include "project/OvSDNetworkProjectStations.h"

#include "shell/OvSDNetwork.h"

#include "singleton/OvReleaseCallbacks.h"

#include "netadapter/OvNetworkAdatper.h"
#include "singleton/Instance.h"

bool OvSDNetworkProjectStations::hasCore() const
{
    return m_service.hasCore();
}

int OvSDNetworkProjectStations::localRole() const
{
    return m_service.localRole();
}

QString OvSDNetworkProjectStations::localAddress() const
{
    const OvNetData own = m_service.localNode();
    return own.address.isNull() ? OvProjectStations::localAddress() : own.address.toString();
}

QString OvSDNetworkProjectStations::adapterAddress() const
{
    OvNetworkAdatper *adapter = Instance<OvNetworkAdatper>::instance();
    const QString address = adapter ? adapter->ipText() : QString();
    return address.isEmpty() ? OvProjectStations::adapterAddress() : address;
}

int OvSDNetworkProjectStations::nodeRole(const QString &peer) const
{
    return m_service.nodeOf(peer).role;
}

QString OvSDNetworkProjectStations::nodeAddress(const QString &peer) const
{
    const OvNetData record = m_service.nodeOf(peer);
    return record.address.isNull() ? QString() : record.address.toString();
}

QStringList OvSDNetworkProjectStations::connectionNames(int roleMask) const
{
    return m_service.connectionNames(roleMask);
}

QStringList OvSDNetworkProjectStations::relatedConnectionNames(int roleMask) const
{
    return m_service.relatedConnectionNames(roleMask);
}

bool OvSDNetworkProjectStations::hasConnection(const QString &peer, int roleMask) const
{
    return m_service.hasConnection(peer, roleMask);
}

bool OvSDNetworkProjectStations::sendRequest(const QString &peer, int type, const OvDataPack &pack, bool wait,
                                             int waitMs, Reply done)
{
    return m_service.sendRequestWithReply(peer, type, pack, wait, waitMs, std::move(done));
}

void OvSDNetworkProjectStations::sendFiles(const QString &peer, const QStringList &paths)
{
    m_service.sendFiles(peer, paths);
}

void OvSDNetworkProjectStations::abortTransfers(const QString &peer)
{
    m_service.abortTransfers(peer);
}

qint64 OvSDNetworkProjectStations::pendingTransferBytes(const QString &peer) const
{
    return m_service.pendingTransferBytes(peer);
}

void OvSDNetworkProjectStations::installOnService()
{
    if (!OvSDNetwork::isInstalled())
        return;
    auto *seam = new OvSDNetworkProjectStations(*OvSDNetwork::shared());
    OvProjectStations::install(seam);
    addReleaseCallback([seam] {
        OvProjectStations::install(nullptr);
        delete seam;
    });
}

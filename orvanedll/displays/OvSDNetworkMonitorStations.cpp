#include "displays/OvSDNetworkMonitorStations.h"

#include "displays/OvMonitorManager.h"
#include "shell/OvSDNetwork.h"

#include "singleton/OvReleaseCallbacks.h"

OvMonitorEditStations::Node OvSDNetworkMonitorStations::nodeOf(const OvNetData &record)
{
    Node node;
    if (!record.isValid())
        return node;
    node.key = record.key();
    node.address = record.address.toString();
    node.name = record.name;
    node.role = record.role;
    // A station bound to a controlling one serves that station.
    node.connectedBy = record.bound ? record.boundKey : QString();
    return node;
}

bool OvSDNetworkMonitorStations::hasCore() const
{
    return m_service.hasCore();
}

OvMonitorEditStations::Node OvSDNetworkMonitorStations::nodeRecord(const QString &keyOrAddress) const
{
    const OvNetData byKey = m_service.nodeDataByKey(keyOrAddress);
    return nodeOf(byKey.isValid() ? byKey : m_service.nodeData(keyOrAddress));
}

QStringList OvSDNetworkMonitorStations::stationKeys() const
{
    QStringList keys;
    for (const QString &peer : m_service.knownNames(OvSDNetwork::allRoles)) {
        const OvNetData record = m_service.nodeData(peer);
        if (record.isValid() && !keys.contains(record.key()))
            keys.append(record.key());
    }
    return keys;
}

int OvSDNetworkMonitorStations::localRole() const
{
    return m_service.localRole();
}

OvMonitorEditStations::Node OvSDNetworkMonitorStations::localNode() const
{
    return nodeOf(m_service.localNode());
}

QList<st_MonitorInfoStru> OvSDNetworkMonitorStations::remoteOutputInfos(const QString &address) const
{
    OvMonitorManager *manager = OvMonitorManager::instance();
    return manager ? manager->remoteOutputInfos(address) : QList<st_MonitorInfoStru>();
}

void OvSDNetworkMonitorStations::installOnService()
{
    if (!OvSDNetwork::isInstalled())
        return;
    auto *seam = new OvSDNetworkMonitorStations(*OvSDNetwork::shared());
    OvMonitorEditStations::install(seam);
    addReleaseCallback([seam] {
        OvMonitorEditStations::install(nullptr);
        delete seam;
    });
}

#include "shell/OvSDNetwork.h"

#include "shell/OvLogCategories.h"
#include "shell/OvStationRelations.h"
#include "command/OvStationNetwork.h"

bool OvSDNetwork::hasCore() const
{
    return OvCMD::OvStationNetwork::current()->hasCore();
}

int OvSDNetwork::localRole() const
{
    return OvCMD::OvStationNetwork::current()->localRole();
}

OvNetData OvSDNetwork::localNode() const
{
    OvNetData node;
    node.role = 0;
    node.address = QHostAddress(OvCMD::OvStationNetwork::current()->localAddress());
    return node;
}

OvNetData OvSDNetwork::nodeRecord(const QString &keyOrAddress) const
{
    const auto stored = m_nodes.constFind(keyOrAddress);
    if (stored != m_nodes.cend())
        return stored.value();
    OvNetData onlyAddress;
    onlyAddress.role = 0;
    onlyAddress.address = QHostAddress(OvNetData::addressOfKey(keyOrAddress));
    return onlyAddress;
}

bool OvSDNetwork::isProvenPeer(const QString &) const
{
    return false;
}

bool OvSDNetwork::addNode(const QString &name, const OvNetData &node)
{
    if (!node.isValid()) {
        qCWarning(orvaneCategory).noquote() << QStringLiteral("设置的网络节点数据无效： key:") + name;
        return false;
    }
    m_nodes.insert(name, node);
    return true;
}

void OvSDNetwork::publishNodeData(const QString &name, const OvDataPack &pack)
{
    m_published.insert(name, pack.clone());
}

void OvSDNetwork::setRelations(int roleMask, const QStringList &names)
{
    OvStationRelations::shared()->setPeers(roleMask, names);
}

QStringList OvSDNetwork::connectionNames(int roleMask) const
{
    return OvStationRelations::shared()->connectionNames(roleMask);
}

void OvSDNetwork::sendCommandTo(const QStringList &connections, int type, const OvDataPack &)
{
    if (!connections.isEmpty())
        qCInfo(orvaneCategory) << "Station message" << type << "for" << connections
                               << "needs the station network, which this build does not have";
}

#include "shell/OvSDNetworkCommandLink.h"

#include "shell/OvSDNetwork.h"

bool OvSDNetworkCommandLink::hasCore() const
{
    return m_service.hasCore();
}

int OvSDNetworkCommandLink::localRole() const
{
    return m_service.localRole();
}

int OvSDNetworkCommandLink::peerCount(int roleMask) const
{
    return m_service.relatedConnectionNames(roleMask).size();
}

bool OvSDNetworkCommandLink::mayOriginateCommands() const
{
    return m_service.isIndependent();
}

bool OvSDNetworkCommandLink::knowsStationAddress(const QString &address) const
{
    for (const QString &key : m_service.connectionNames(OvSDNetwork::allRoles))
        if (m_service.isProvenPeer(key) && m_service.nodeOf(key).address.toString() == address)
            return true;
    return false;
}

QString OvSDNetworkCommandLink::localAddress() const
{
    const OvNetData own = m_service.localNode();
    return own.address.isNull() ? QString() : own.address.toString();
}

void OvSDNetworkCommandLink::sendCommandToPeers(int forwardingFlags, int typeId, const OvDataPack &pack)
{
    // Also from a station that another controls: the core sends it to
    // nobody then, and its lock-step learns that nobody got the command.
    m_service.forwardCommand(forwardingFlags, typeId, pack);
}

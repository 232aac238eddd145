#include "shell/OvSDNetworkRelations.h"

#include "shell/OvSDNetwork.h"

bool OvSDNetworkRelations::hasCore() const
{
    return m_service.hasCore();
}

bool OvSDNetworkRelations::isAutoBuild(int roleMask) const
{
    return m_service.isRole(roleMask);
}

void OvSDNetworkRelations::autoBuildRelations(int roleMask, bool on)
{
    m_service.autoBuildRelations(roleMask, on);
}

QStringList OvSDNetworkRelations::knownStations() const
{
    return m_service.knownNames(OvSDNetwork::allRoles);
}

QStringList OvSDNetworkRelations::peers(int roleMask) const
{
    return m_service.nodeNames(roleMask);
}

void OvSDNetworkRelations::setPeers(int roleMask, const QStringList &names)
{
    m_service.upgradeSettings(roleMask, names);
}

QStringList OvSDNetworkRelations::connectionNames(int roleMask) const
{
    return m_service.connectionNames(roleMask);
}

void OvSDNetworkRelations::abortTransfers(const QString &connection)
{
    m_service.abortTransfers(connection);
}

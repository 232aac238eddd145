#include "displays/OvMonitorEditStations.h"
#include "displays/OvPasswordManager.h"

#include "smalldialogs/OvConnectionPasswords.h"

QString OvPasswordManager::password(const QString &connectionKey) const
{
    OvConnectionPasswords *store = OvConnectionPasswords::instance();
    return connectionKey.isEmpty() || !store ? QString() : store->password(connectionKey);
}

bool OvMonitorEditStations::leavesOut(const QString &stationKey) const
{
    const Node node = nodeRecord(stationKey);
    if (node.role == DisplayEnd)
        return false;
    if (node.role == Master) {
        const QString own = localNode().address;
        return !(localRole() == ControlEnd && !own.isEmpty() && node.connectedBy.contains(own));
    }
    return true;
}

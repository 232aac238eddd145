#include "shell/OvStationRelations.h"

#include "shell/OvLogCategories.h"
#include "command/OvStationNetwork.h"

bool OvStationRelations::hasCore() const
{
    return OvCMD::OvStationNetwork::current()->hasCore();
}

bool OvStationRelations::isAutoBuild(int) const
{
    return false;
}

void OvStationRelations::autoBuildRelations(int roleMask, bool on)
{
    qCInfo(orvaneCategory) << "Automatic relations for role mask" << roleMask << (on ? "on" : "off")
                           << "need the station network, which this build does not have";
}

QStringList OvStationRelations::knownStations() const
{
    return {};
}

QStringList OvStationRelations::peers(int) const
{
    return {};
}

void OvStationRelations::setPeers(int roleMask, const QStringList &names)
{
    qCInfo(orvaneCategory) << "Peers" << names << "of role mask" << roleMask
                           << "need the station network, which this build does not have";
}

QStringList OvStationRelations::connectionNames(int) const
{
    return {};
}

void OvStationRelations::abortTransfers(const QString &)
{
}

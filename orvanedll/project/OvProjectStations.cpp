#include "project/OvProjectStations.h"

#include "ovconfig/OvConfiger.h"
#include "shell/OvStationRelations.h"

bool OvProjectStations::hasCore() const
{
    return false;
}

int OvProjectStations::localRole() const
{
    return OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole"));
}

QString OvProjectStations::localAddress() const
{
    return QStringLiteral("127.0.0.1");
}

QString OvProjectStations::adapterAddress() const
{
    return QStringLiteral("127.0.0.1");
}

int OvProjectStations::nodeRole(const QString &) const
{
    return 0;
}

QString OvProjectStations::nodeAddress(const QString &) const
{
    return QString();
}

QStringList OvProjectStations::connectionNames(int roleMask) const
{
    return OvStationRelations::shared()->connectionNames(roleMask);
}

QStringList OvProjectStations::relatedConnectionNames(int roleMask) const
{
    return OvStationRelations::shared()->peers(roleMask);
}

bool OvProjectStations::hasConnection(const QString &peer, int roleMask) const
{
    return connectionNames(roleMask).contains(peer);
}

bool OvProjectStations::sendRequest(const QString &, int, const OvDataPack &, bool, int, Reply)
{
    return false;
}

void OvProjectStations::sendFiles(const QString &peer, const QStringList &paths)
{
    qWarning("No station network: %d files not sent to %s", int(paths.size()), qPrintable(peer));
}

void OvProjectStations::abortTransfers(const QString &peer)
{
    OvStationRelations::shared()->abortTransfers(peer);
}

// The export through which the host's provider makes the station network's
// core on the station-network thread.
#include "network/OvStationClient.h"

extern "C" Q_DECL_EXPORT QObject *OvCreateStationCore(const QString &equipmentName, int deviceRole,
                                                      const QMap<QString, OvDataPack> &namedData, QObject *parent)
{
    return OvStationClient::fromSettings(equipmentName, deviceRole, namedData, parent);
}

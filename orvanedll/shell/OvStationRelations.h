#pragma once
// The station network's relation building as the shell's menu commands reach
// it. The station-network subsystem installs itself here; until then there
// are no stations, no automatic building and nothing is changed.
#include "shell/OvInstalledSeam.h"

#include <QStringList>

class OvStationRelations : public OvInstalledSeam<OvStationRelations>
{
public:
    virtual ~OvStationRelations() = default;

    // Whether the station network thread holds its core.
    virtual bool hasCore() const;
    virtual bool isAutoBuild(int roleMask) const;
    virtual void autoBuildRelations(int roleMask, bool on);
    // Names of the stations this one knows of, and those that are its
    // peers of the role mask.
    virtual QStringList knownStations() const;
    virtual QStringList peers(int roleMask) const;
    virtual void setPeers(int roleMask, const QStringList &names);
    // Names of the connections to the stations of the role mask, and
    // stopping the pending file transfers of one of them.
    virtual QStringList connectionNames(int roleMask) const;
    virtual void abortTransfers(const QString &connection);
};

#pragma once
// Named sync points of the station network as the program operations that
// run in lock step on every station open them (the file-core replacement).
// The station network installs itself; until then a point belongs to this
// station alone: it reports nothing, waits for nobody and answers with the
// player core's clock.
#include "shell/OvInstalledSeam.h"

#include <QString>

#include <memory>

class OvReplaceSyncPoint;

class OvStationSyncPoints : public OvInstalledSeam<OvStationSyncPoints>
{
public:
    virtual ~OvStationSyncPoints() = default;
    // The sync point named after the operation, the same name on every
    // station; it lives for one run of the operation.
    virtual std::unique_ptr<OvReplaceSyncPoint> open(const QString &name);
};

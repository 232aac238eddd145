#pragma once
// Named sync points of the station network as the program operations that
// run in lock step on every station open them (the file-core replacement).
// The station network installs itself; until then a point belongs to this
// station alone: it reports nothing, waits for nobody and answers with the
// player core's clock.
#include "shell/OvInstalledSeam.h"

#include <QString>
#include <QVariant>

#include <memory>

class OvReplaceSyncPoint;

class OvStationSyncPoints : public OvInstalledSeam<OvStationSyncPoints>
{
public:
    virtual ~OvStationSyncPoints() = default;
    // The sync point named after the operation, the same name on every
    // station; it lives for one run of the operation.
    virtual std::unique_ptr<OvReplaceSyncPoint> open(const QString &name);
    // Asks the peers of the role groups (bits: 4 backup, 8 slave, 16
    // display) a station request and waits, at most the time-out, until
    // every one answers true; false with the peers that did not in
    // `unanswered`. A station alone has no peers to ask.
    virtual bool askPeers(int requestId, int roleGroups, const QVariant &argument, int timeoutMs,
                          QString *unanswered)
    {
        (void)requestId, (void)roleGroups, (void)argument, (void)timeoutMs, (void)unanswered;
        return true;
    }
};

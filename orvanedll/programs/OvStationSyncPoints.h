#pragma once
// The station requests the program operations that run in step on every
// station need: asking the peers a readiness request, and running this
// station's own handler of one. The station request handlers install
// themselves; until then a station alone has no peers to ask and its local
// handlers are the program area's own waits (OvStationWaits). The lock-step
// points themselves are the station network's OvNetPointer.
#include "shell/OvInstalledSeam.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class OvStationSyncPoints : public OvInstalledSeam<OvStationSyncPoints>
{
public:
    virtual ~OvStationSyncPoints() = default;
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
    // Runs this station's handler of a readiness request for the programs
    // and waits, at most the time-out, until it answers true.
    virtual bool invokeLocalRequest(int requestId, const QStringList &programIds, int timeoutMs);
};

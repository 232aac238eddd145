#pragma once
// The program operations' station waits through the station request table:
// this station's readiness is its own handler's answer, the peers' is asked
// of the related backups, slaves and display stations. Installed while the
// library is loaded. Main thread only.
#include "programs/OvStationSyncPoints.h"

class OvStationRequestPoints : public OvStationSyncPoints
{
public:
    bool askPeers(int requestId, int roleGroups, const QVariant &argument, int timeoutMs,
                  QString *unanswered) override;
    bool invokeLocalRequest(int requestId, const QStringList &programIds, int timeoutMs) override;
};

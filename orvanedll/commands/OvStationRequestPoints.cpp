#include "commands/OvStationRequestPoints.h"

#include "programs/OvStationWaits.h"
#include "shell/OvRequestHandlerMap.h"
#include "shell/OvRequestWaits.h"

#include <QCoreApplication>

namespace {
const bool requestPointsInstalled = [] {
    static OvStationRequestPoints points;
    OvStationSyncPoints::install(&points);
    return true;
}();
} // namespace

bool OvStationRequestPoints::askPeers(int requestId, int roleGroups, const QVariant &argument, int timeoutMs,
                                      QString *unanswered)
{
    const QStringList peers = OvRequestWaits::peersToAsk(roleGroups, requestId);
    if (!OvRequestWaits::queryPeerRequest(roleGroups, requestId, argument.toStringList(), timeoutMs))
        return true;
    if (unanswered)
        *unanswered = peers.join(QStringLiteral(", "));
    return false;
}

bool OvStationRequestPoints::invokeLocalRequest(int requestId, const QStringList &programIds, int timeoutMs)
{
    if (!OvRequestHandlerMap::find(requestId))
        return OvStationSyncPoints::invokeLocalRequest(requestId, programIds, timeoutMs);
    if (!OvRequestWaits::invokeLocalRequest(requestId, programIds, timeoutMs))
        return true;
    OvStationWaits::reportTimeOut(requestId, QCoreApplication::translate("OvStationWaits", "本机"), timeoutMs,
                                  QStringLiteral("OvStationRequestPoints"));
    return false;
}

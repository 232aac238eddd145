#include "programs/OvStationWaits.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvStationSyncPoints.h"
#include "programs/OvSwitchDetector.h"

#include "command/OvTurningWait.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>

namespace {
// The status bar's text message (the main window shows it).
constexpr int MsgStatusText = 13002;
} // namespace

bool OvStationWaits::answersHere(int request, const QStringList &programIds)
{
    if (request == SwitchIdle) {
        const OvSwitchDetector *detector = OvSwitchDetector::existing();
        return !detector || detector->isIdle();
    }
    for (const QString &id : programIds) {
        const OvProgramItem *program = OvSafeObject::castGet<OvProgramItem>(id);
        if (program && !program->isLoaded())
            return false;
    }
    return true;
}

bool OvStationWaits::waitHere(int request, const QStringList &programIds, int timeoutMs, const QString &operation)
{
    if (answersHere(request, programIds))
        return true;
    // The core's loaded answer may be asked again a moment later: the first
    // true answer counts.
    bool answered = false;
    OvTurningWait::until([&] { return answered = answersHere(request, programIds); }, timeoutMs);
    if (answered)
        return true;
    reportTimeOut(request, QCoreApplication::translate("OvStationWaits", "本机"), timeoutMs, operation);
    return false;
}

bool OvStationWaits::askPeers(int request, const QStringList &programIds, int timeoutMs, const QString &operation)
{
    QString unanswered;
    if (OvStationSyncPoints::shared()->askPeers(request, replicaGroups, programIds, timeoutMs, &unanswered))
        return true;
    reportTimeOut(request, unanswered, timeoutMs, operation);
    return false;
}

bool OvStationWaits::waitForIdleStations(const QString &operation)
{
    const bool here = waitHere(SwitchIdle, {}, localWaitMs, operation);
    const bool peers = askPeers(SwitchIdle, {}, peerWaitMs, operation);
    return here && peers;
}

void OvStationWaits::reportTimeOut(int request, const QString &peers, int timeoutMs, const QString &operation)
{
    qCWarning(lcProgram).noquote() << operation << ": request" << request << "of" << peers << "unanswered after"
                                   << timeoutMs << "ms";
    const QString text = QCoreApplication::translate("OvStationWaits", "%1：站点请求%2超时（%3）")
                             .arg(operation)
                             .arg(request)
                             .arg(peers);
    OvMsgEngine::instance()->sendMessage(MsgStatusText, text, true);
}

// What time code does to the show, through the user-operation facade: open
// a pre-plan on the real stage, seek inside it, play and pause the output
// stages. A station that may not switch on its own shows time code and
// does nothing else.
#include "commands/OvTimeCodeManager.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"
#include "library/OvPrePlanMediaItem.h"
#include "network/link/OvNetData.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvSDNetwork.h"
#include "stage/OvStageManager.h"

#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

namespace {
OvUserCallerImpl *facade()
{
    return dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared());
}

bool isLivePreplan(const QString &guid)
{
    return !guid.isEmpty() && OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}

bool realStageIsKnown()
{
    return OvStageManager::instance()->stage(CmdImpl::GlobalCtrl::RealStageGuid) != nullptr;
}
} // namespace

// A backup or display station, or a slave that follows a master, switches
// with the station it follows, never on its own time code.
bool OvTimeCodeManager::stationMaySwitch() const
{
    const OvSDNetwork *network = OvSDNetwork::shared();
    const int role = network->localRole();
    if (role == OvNetData::Backup || role == OvNetData::DisplayEnd)
        return false;
    return role != OvNetData::Slave || network->relatedConnectionNames(OvNetData::Master).isEmpty();
}

void OvTimeCodeManager::invokePreplan(const QString &prePlanGuid, const QString &newGuid)
{
    if (!stationMaySwitch()) {
        qCDebug(lcOrvane) << "OvTimeCodeManager::invokePreplan -> station may not switch, role:"
                          << OvSDNetwork::shared()->localRole();
        return;
    }
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    if (!detector->isIdle()) {
        qCDebug(lcOrvane).noquote() << "OvTimeCodeManager::invokePreplan -> Switch not allow:"
                                    << OvSwitchDetector::busyMessage(detector->switchType());
        return;
    }
    if (!isLivePreplan(prePlanGuid)) {
        qCDebug(lcOrvane).noquote() << "OvTimeCodeManager::invokePreplan -> pPreplan by guid is null:" << prePlanGuid;
        return;
    }
    OvUserCallerImpl *caller = facade();
    if (!caller)
        return;
    qCDebug(lcOrvane) << "================================invokePreplan::invoke:State_Play================================";
    caller->openTimeCodePreplan(prePlanGuid, newGuid, CmdImpl::GlobalCtrl::RealStageGuid, 1);
}

void OvTimeCodeManager::seekPreplan(const QString &prePlanGuid, qint64 positionMs)
{
    if (!stationMaySwitch())
        return;
    if (!isLivePreplan(prePlanGuid)) {
        qCDebug(lcOrvane).noquote() << "OvTimeCodeManager::seekPreplan -> pPreplan by guid is null:" << prePlanGuid;
        return;
    }
    OvUserCallerImpl *caller = facade();
    if (!caller)
        return;
    if (prePlanGuid == m_currentPreplan && realStageShowsCurrentPrograms()) {
        const QList<OvProgramItem *> shown = OvProgramManager::instance()->realStagePrograms();
        if (shown.isEmpty())
            return;
        qCDebug(lcOrvane) << "================================seekPreplan::groupSeek================================";
        caller->groupSeekProgram(shown.first()->safeId(), positionMs);
        return;
    }
    qCDebug(lcOrvane) << "================================seekPreplan::invoke:State_Stop================================";
    const QString opening = createGuid();
    invokePreplan(prePlanGuid, opening);
    // The opening's working copy exists once its switch has ended: the seek
    // waits for that, and makes up for the time the opening took.
    m_pendingSeek = PendingSeek{opening, positionMs, {}};
    m_pendingSeek->since.start();
    seekOpenedCopy();
}

void OvTimeCodeManager::seekOpenedCopy()
{
    if (!m_pendingSeek)
        return;
    if (m_pendingSeek->since.elapsed() > pendingSeekMs) {
        qCDebug(lcOrvane).noquote() << "OvTimeCodeManager::seekPreplan -> the opening did not end in time:"
                                    << m_pendingSeek->opening;
        m_pendingSeek.reset();
        return;
    }
    OvUserCallerImpl *caller = facade();
    if (!caller || !OvSwitchDetector::instance()->isIdle() || !isLivePreplan(m_pendingSeek->opening))
        return;
    const PendingSeek seek = *std::exchange(m_pendingSeek, std::nullopt);
    qCDebug(lcOrvane) << "================================seekPreplan::groupSeek================================";
    caller->seekPreplan(seek.opening, seek.positionMs + seek.since.elapsed());
}

void OvTimeCodeManager::playCurrentPreplan()
{
    if (!stationMaySwitch() || !realStageIsKnown())
        return;
    qCDebug(lcOrvane) << "================================playCurrentPreplan================================";
    if (OvUserCallerImpl *caller = facade())
        caller->playStages(true);
}

void OvTimeCodeManager::stopCurrentPreplan()
{
    if (!stationMaySwitch() || !realStageIsKnown())
        return;
    qCDebug(lcOrvane) << "================================stopCurrentPreplan================================";
    if (OvUserCallerImpl *caller = facade())
        caller->pauseStages(true);
}

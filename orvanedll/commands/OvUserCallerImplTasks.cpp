// The pre-plan task queue: every source of pre-plan openings (the library
// panel, shortcuts, control inputs, timed tasks, program files, time code)
// turns into one open-pre-plan command queued here. One runs at a time; of
// the ones that wait, only the newest runs when the running one ends.
#include "commands/OvUserCallerImpl.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgWriter.h"
#include "commands/UserCommandOpenPreplan.h"

#include "library/OvPrePlanMediaItem.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvSDNetwork.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

using CmdImpl::UserCommand::OpenPreplan;

namespace {
constexpr int timeCodePreplanChangeId = 904;
}

void OvUserCallerImpl::watchSwitches()
{
    if (m_watchingSwitches)
        return;
    m_watchingSwitches = true;
    connect(OvSwitchDetector::instance(), &OvSwitchDetector::switchTypeChanged, this,
            &OvUserCallerImpl::onSwitchTypeChanged);
    m_taskWatchdog = new QTimer(this);
    m_taskWatchdog->setSingleShot(true);
    connect(m_taskWatchdog, &QTimer::timeout, this, [this] {
        if (const OvCMD::CommandPtr task = m_currentTask)
            releaseTask(task, "its switch did not end in time");
    });
}

void OvUserCallerImpl::openPreplan(const QString &prePlanGuid, const QString &stageGuid, int openMode, int keepLocal)
{
    QMap<QString, QString> guidMap;
    OpenPreplan::collectPreplanGuidMap(prePlanGuid, guidMap);
    if (stageGuid == CmdImpl::GlobalCtrl::PreeditStageGuid || stageGuid == CmdImpl::GlobalCtrl::W6PreviewStageGuid)
        openMode = 0;
    auto task = std::make_shared<OpenPreplan>(prePlanGuid, createGuid(), guidMap, stageGuid, openMode);
    const OvSDNetwork *network = OvSDNetwork::isInstalled() ? OvSDNetwork::shared() : nullptr;
    if (keepLocal && network && network->hasCore() && network->localRole() == CmdImpl::GlobalCtrl::ControlEndRole)
        task->setSyncFlags(0);
    m_pendingTasks.push_back(task);
    handleTask();
}

void OvUserCallerImpl::openTimeCodePreplan(const QString &prePlanGuid, const QString &newGuid,
                                           const QString &stageGuid, int openMode)
{
    if (!OvStageManager::instance()->stage(stageGuid) || !OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid))
        return refuse("openTimeCodePreplan", QStringLiteral("pre-plan %1 or stage %2 is not there").arg(prePlanGuid, stageGuid));
    QMap<QString, QString> guidMap;
    OpenPreplan::collectPreplanGuidMap(prePlanGuid, guidMap);
    m_pendingTasks.push_back(std::make_shared<OpenPreplan>(prePlanGuid, newGuid, guidMap, stageGuid, openMode));
    handleTask();
    post(timeCodePreplanChangeId, OvContentArgWriter().text(prePlanGuid), "openTimeCodePreplan");
}

void OvUserCallerImpl::handleTask()
{
    qCDebug(lcOrvane) << "OvUserCallerImpl::handleTask";
    watchSwitches();
    if (!OvSwitchDetector::instance()->isIdle() || m_currentTask || m_pendingTasks.empty())
        return;
    const OvCMD::CommandPtr task = m_pendingTasks.back();
    m_currentTask = task;
    m_pendingTasks.clear();
    runTask(task);
    qCDebug(lcOrvane) << "OvUserCallerImpl::handleTask tasks left:" << m_pendingTasks.size();
}

// Posted like every command; when it has run (or was refused) without a
// switch still running, the queue goes on at once instead of waiting for
// another switch to end.
void OvUserCallerImpl::runTask(OvCMD::CommandPtr task)
{
    if (m_postObserver)
        m_postObserver(task);
    m_taskWatchdog->start(taskWatchdogMs);
    QPointer<OvUserCallerImpl> self(this);
    OvCMD::postToMainThread([self, task] {
        const bool ran = OvCMD::executeCommand(task).executed;
        if (self && self->m_currentTask == task && OvSwitchDetector::instance()->isIdle())
            self->releaseTask(task, ran ? "it ended without a switch" : "it was refused");
    });
}

void OvUserCallerImpl::releaseTask(OvCMD::CommandPtr task, const char *why)
{
    if (m_currentTask != task)
        return;
    qCInfo(lcOrvane) << "Pre-plan opening released:" << why;
    m_currentTask.reset();
    m_taskWatchdog->stop();
    handleTask();
}

void OvUserCallerImpl::onSwitchTypeChanged(int type)
{
    if (type != OvSwitchDetector::None)
        return;
    m_currentTask.reset();
    if (m_taskWatchdog)
        m_taskWatchdog->stop();
    handleTask();
}

void OvUserCallerImpl::onProjectClosing()
{
    m_pendingTasks.clear();
    // What can be undone names the closing project's files.
    OvCMD::OvCommandManager::instance()->clearHistory();
}

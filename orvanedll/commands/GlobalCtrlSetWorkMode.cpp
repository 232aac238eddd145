#include "commands/GlobalCtrlSetWorkMode.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvStageControl.h"
#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "project/OvProjectManager.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<SetWorkMode> workModeRegistration(SetWorkModeId);
}

SetWorkMode::SetWorkMode(bool realMode, bool force) : m_realMode(realMode), m_force(force)
{
    setArg(0, realMode);
    setArg(1, force);
}

SetWorkMode::SetWorkMode(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 2), m_realMode(arg(0).toBool()), m_force(arg(1).toBool())
{
}

int SetWorkMode::type() const
{
    return SetWorkModeId;
}

QString SetWorkMode::stageFor(bool realMode, bool w6Mode)
{
    if (w6Mode)
        return realMode ? W6RealStageGuid : W6PreviewStageGuid;
    return realMode ? RealStageGuid : PreeditStageGuid;
}

bool SetWorkMode::canExecute()
{
    OvProjectManager *projects = OvProjectManager::instance();
    if (!projects || !projects->isProjectOpen()) {
        qCDebug(lcOrvane) << "SetWorkMode refused: no project is open";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

void SetWorkMode::redo()
{
    OvConfiger *store = settings();
    if (store->getConfigBool(QStringLiteral("RealMode")) == m_realMode && !m_force)
        return;
    store->setConfigValue(QStringLiteral("RealMode"), m_realMode);
    OvStageControl::instance()->setCurrentStage(stageFor(m_realMode, store->getConfigBool(QStringLiteral("W6Mode"))));
    sendMessageNow(WorkModeChangedMessage, m_realMode);
}

} // namespace CmdImpl::GlobalCtrl

#include "commands/GlobalCtrlSetW6Mode.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlSetWorkMode.h"
#include "commands/OvStageControl.h"
#include "command/OvCommandFactory.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<SetW6Mode> w6ModeRegistration(SetW6ModeId);
}

SetW6Mode::SetW6Mode(bool w6Mode, bool force) : m_w6Mode(w6Mode), m_force(force)
{
    setArg(0, w6Mode);
    setArg(1, force);
}

SetW6Mode::SetW6Mode(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 2), m_w6Mode(arg(0).toBool()), m_force(arg(1).toBool())
{
}

int SetW6Mode::type() const
{
    return SetW6ModeId;
}

void SetW6Mode::redo()
{
    OvConfiger *store = settings();
    if (store->getConfigBool(QStringLiteral("W6Mode")) == m_w6Mode && !m_force)
        return;
    store->setConfigValue(QStringLiteral("W6Mode"), m_w6Mode);
    const QString stage = SetWorkMode::stageFor(store->getConfigBool(QStringLiteral("RealMode")), m_w6Mode);
    OvStageControl *stages = OvStageControl::instance();
    if (stages->setCurrentStage(stage))
        stages->showLastProgramCanvas(stage);
    sendMessageNow(W6ModeChangedMessage, m_w6Mode);
}

} // namespace CmdImpl::GlobalCtrl

#include "commands/OvPrePlanCommandRunner.h"

#include "commands/PreplanAddPreplanEx.h"
#include "commands/PreplanUpdatePrePlan.h"

#include "command/OvCommandManager.h"

namespace {

OvPrePlanCommandRunner *installedPrePlanRunner()
{
    static OvPrePlanCommandRunner runner;
    OvPrePlanCommands::install(&runner);
    return &runner;
}

OvPrePlanCommandRunner *const prePlanRunnerAtLoad = installedPrePlanRunner();

} // namespace

OvMediaItemBase *OvPrePlanCommandRunner::addPreplan(const QString &groupGuid, const OvDataPack &record, int index)
{
    const auto command = CmdImpl::Preplan::AddPreplanEx::answeringAtOnce(groupGuid, record, index);
    OvCMD::executeCommand(command);
    command->sendStagePictureWhenTaken();
    return command->result();
}

bool OvPrePlanCommandRunner::updatePrePlan(const QString &prePlanGuid, int mode, const OvDataPack &programs)
{
    auto command = std::make_shared<CmdImpl::Preplan::UpdatePrePlan>(prePlanGuid, mode, programs);
    return OvCMD::executeCommand(command).executed && command->updated();
}

void OvPrePlanCommandRunner::postUpdatePrePlan(const QString &prePlanGuid, int mode, const OvDataPack &programs)
{
    OvCMD::postCommand(std::make_shared<CmdImpl::Preplan::UpdatePrePlan>(prePlanGuid, mode, programs));
}

bool OvPrePlanCommandRunner::insideCommand() const
{
    return OvCMD::OvCommandManager::instance()->isExecuting();
}

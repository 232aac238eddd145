#include "programs/ProgramSetDuration.h"

#include "programs/OvProgramCommands.h"
#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<SetDuration> setDurationRegistration(ProgramSetDurationId);
}

SetDuration::SetDuration(const QString &programGuid, qint64 duration) : ProgramCommand(programGuid)
{
    args().setValue(ProgramArgs::duration, duration);
}

bool SetDuration::canExecute()
{
    return ProgramCommand::canExecute() && hasNumber(ProgramArgs::duration, 1, longestTimeMs);
}

void SetDuration::redo()
{
    OvProgramItem *item = program();
    item->setDuration(number(ProgramArgs::duration));
    OvMsgEngine::instance()->sendPointer(item, OvProgramCommands::MsgDurationSet, item, false);
}

} // namespace CmdImpl::Program

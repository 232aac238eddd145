#include "programs/ProgramCommand.h"

#include "programs/OvProgramItem.h"
#include "programs/ProgramCommandIds.h"

#include "command/OvCommandManager.h"

namespace CmdImpl {

ProgramCommand::ProgramCommand(const QString &programGuid)
{
    args().setValue(ProgramArgs::program, programGuid);
}

bool ProgramCommand::canExecute()
{
    return program() != nullptr;
}

void ProgramCommand::executeLocally(const OvCMD::CommandPtr &command)
{
    command->setSyncFlags(0);
    OvCMD::executeCommand(command);
}

OvProgramItem *ProgramCommand::program() const
{
    const QString guid = args().valueText(ProgramArgs::program);
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(guid);
}

qint64 ProgramCommand::number(const QString &key) const
{
    return args().value(key).toLongLong();
}

} // namespace CmdImpl

#include "programs/ProgramSeek.h"

#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<Seek> seekRegistration(ProgramSeekId);
}

Seek::Seek(const QString &programGuid, qint64 position, qint64 clock) : ProgramCommand(programGuid)
{
    args().setValue(ProgramArgs::position, position);
    args().setValue(ProgramArgs::clock, clock);
}

bool Seek::canExecute()
{
    return ProgramCommand::canExecute() && hasNumber(ProgramArgs::position, 0, longestTimeMs) && hasClock();
}

void Seek::redo()
{
    program()->seek(number(ProgramArgs::position), number(ProgramArgs::clock));
}

} // namespace CmdImpl::Program

#include "commands/ProgramRemoveProgram.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<RemoveProgram> removeProgramRegistration(RemoveProgram::typeId);
}

RemoveProgram::RemoveProgram(OvProgramItem *program)
{
    const QString guid = OvContentArgWriter::guidOf(program);
    argWriter().guid(guid);
    addPointerPrecondition(guid, &RemoveProgram::m_program);
}

RemoveProgram::RemoveProgram(const OvDataPack &pack) : OvProgramStructureCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(guid, &RemoveProgram::m_program);
}

void RemoveProgram::redo()
{
    if (m_program)
        OvProgramManager::instance()->removeProgram(m_program);
}

} // namespace CmdImpl::Program

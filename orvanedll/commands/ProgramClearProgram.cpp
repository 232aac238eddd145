#include "commands/ProgramClearProgram.h"

#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<ClearProgram> clearProgramRegistration(ClearProgram::typeId);
}

ClearProgram::ClearProgram(const QStringList &programGuids, bool everything)
    : m_programGuids(programGuids), m_everything(everything)
{
    argWriter().textList(m_programGuids).boolean(m_everything);
}

ClearProgram::ClearProgram(const OvDataPack &pack) : OvProgramStructureCommand(pack)
{
    OvContentArgReader reader(pack);
    m_programGuids = reader.textList();
    m_everything = reader.boolean();
    takeReadResult(reader);
}

void ClearProgram::redo()
{
    m_kept = 0;
    for (const QString &guid : m_programGuids) {
        auto *program = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(guid);
        if (program)
            m_kept += program->clearContent(m_everything, false);
    }
}

} // namespace CmdImpl::Program

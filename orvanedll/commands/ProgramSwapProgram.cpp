#include "commands/ProgramSwapProgram.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include <utility>

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<SwapProgram> swapProgramRegistration(SwapProgram::typeId);
}

SwapProgram::SwapProgram(OvProgramItem *first, OvProgramItem *second)
{
    const QString firstGuid = OvContentArgWriter::guidOf(first);
    const QString secondGuid = OvContentArgWriter::guidOf(second);
    argWriter().guid(firstGuid).guid(secondGuid);
    addPointerPrecondition(firstGuid, &SwapProgram::m_first);
    addPointerPrecondition(secondGuid, &SwapProgram::m_second);
}

SwapProgram::SwapProgram(const OvDataPack &pack) : OvProgramStructureCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString firstGuid = reader.guid();
    const QString secondGuid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(firstGuid, &SwapProgram::m_first);
    addPointerPrecondition(secondGuid, &SwapProgram::m_second);
}

void SwapProgram::redo()
{
    if (!m_first || !m_second)
        return;
    OvProgramManager::instance()->swapPrograms(m_first, m_second);
    sendMessageNow(MsgProgramsSwapped, std::make_pair(m_first, m_second));
}

} // namespace CmdImpl::Program

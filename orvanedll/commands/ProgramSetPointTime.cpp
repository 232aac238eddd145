#include "commands/ProgramSetPointTime.h"

#include "commands/ProgramPlayPause.h"
#include "programs/ProgramCommand.h"

#include "programs/OvProgramCommands.h"
#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<SetPointTime> setPointTimeRegistration(SetPointTime::typeId);
}


SetPointTime::SetPointTime(const OvDataPack &pack) : OvProgramStructureCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    m_time = reader.integer();
    takeReadResult(reader);
    addPointerPrecondition(guid, &SetPointTime::m_program);
}

void SetPointTime::redo()
{
    if (!m_program)
        return;
    if (m_program->isProgramPlaying())
        CmdImpl::ProgramCommand::executeLocally(std::make_shared<CmdImpl::Program::PlayPause>(m_program->guid(), false, 0));
    const qint64 point = qBound<qint64>(0, m_time, qMax<qint64>(0, m_program->duration()));
    m_program->setProgress(point);
    m_program->groupSeek(point);
}

} // namespace CmdImpl::Program

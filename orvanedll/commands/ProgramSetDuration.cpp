#include "commands/ProgramSetDuration.h"

#include "programs/OvProgramItem.h"
#include "programs/ProgramCommand.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <climits>

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<SetDuration> setDurationRegistration(SetDuration::typeId);
}

SetDuration::SetDuration(OvProgramItem *program, qint64 duration)
    : SetDuration(OvContentArgWriter::guidOf(program), duration)
{
}

SetDuration::SetDuration(const QString &programGuid, qint64 duration) : m_duration(duration)
{
    // An integer on the wire; a longer value (refused anyway) keeps its
    // width so that no station reads it as a valid shorter one.
    const bool fits = duration >= INT_MIN && duration <= INT_MAX;
    OvContentArgWriter writer = argWriter();
    writer.guid(programGuid);
    fits ? writer.integer(int(duration)) : writer.int64(duration);
    addPointerPrecondition(writer.pack().valueText(OvDataPack::positionalKey(0)), &SetDuration::m_program);
}

SetDuration::SetDuration(const OvDataPack &pack) : OvProgramStructureCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    m_duration = reader.int64();
    takeReadResult(reader);
    addPointerPrecondition(guid, &SetDuration::m_program);
}

bool SetDuration::canExecute()
{
    if (!OvProgramStructureCommand::canExecute() || !m_program)
        return false;
    if (m_duration >= 1 && m_duration <= ProgramCommand::longestTimeMs)
        return true;
    qCDebug(lcOrvane) << "Command" << type() << "refused: duration" << m_duration << "out of range";
    return false;
}

void SetDuration::redo()
{
    if (!m_program)
        return;
    m_program->setDuration(m_duration);
    OvMsgEngine::instance()->sendPointer(m_program, MsgDurationSet, m_program, false);
}

} // namespace CmdImpl::Program

#include "commands/ProgramSeek.h"

#include "commands/OvProgramTargets.h"

#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<Seek> seekRegistration(Seek::typeId);
}

Seek::Seek(const QString &programGuid, qint64 position, qint64 time) : Seek(QStringList{programGuid}, position, time) {}

Seek::Seek(const QStringList &programGuids, qint64 position, qint64 time)
    : m_programs(programGuids), m_position(position), m_time(time)
{
    argWriter().textList(m_programs).int64(m_position).int64(m_time);
}

Seek::Seek(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_programs = OvProgramTargets::guidList(reader, mostPrograms);
    m_position = reader.int64();
    m_time = reader.int64();
    takeReadResult(reader);
    if (m_programs.size() > mostPrograms || m_position < 0 || m_position > longestPositionMs || m_time < 0)
        refuseRead(QStringLiteral("%1 programs to %2 ms at time %3").arg(m_programs.size()).arg(m_position).arg(m_time));
}

OvCMD::RemoteCommandAttributes Seek::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x05);
}

void Seek::redo()
{
    // No stand-in for a program that is not here: a seek names its targets.
    for (const QString &guid : m_programs)
        if (auto *program = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(guid))
            program->seek(m_position, m_time);
}

} // namespace CmdImpl::Program

#include "commands/ProgramStop.h"

#include "commands/OvProgramTargets.h"

#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<Stop> stopRegistration(Stop::typeId);
}

Stop::Stop(const QString &programGuid, qint64 time) : m_program(programGuid), m_time(time)
{
    argWriter().text(m_program).int64(m_time);
}

Stop::Stop(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_program = reader.text();
    m_time = reader.int64();
    takeReadResult(reader);
    if (m_time < 0)
        refuseRead(QStringLiteral("time %1").arg(m_time));
}

OvCMD::RemoteCommandAttributes Stop::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

void Stop::redo()
{
    OvProgramItem *program = OvProgramTargets::program(m_program);
    if (program && !program->isW6())
        program->stop(m_time);
}

} // namespace CmdImpl::Program

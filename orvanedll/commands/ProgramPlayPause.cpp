#include "commands/ProgramPlayPause.h"

#include "commands/OvProgramTargets.h"

#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<PlayPause> playPauseRegistration(PlayPause::typeId);
}

PlayPause::PlayPause(const QString &programGuid, bool play, qint64 time)
    : PlayPause(QStringList{programGuid}, play, time)
{
}

PlayPause::PlayPause(const QStringList &programGuids, bool play, qint64 time)
    : m_programs(programGuids), m_play(play), m_time(time)
{
    argWriter().textList(m_programs).boolean(m_play).int64(m_time);
}

PlayPause::PlayPause(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_programs = OvProgramTargets::guidList(reader, mostPrograms);
    m_play = reader.boolean();
    m_time = reader.int64();
    takeReadResult(reader);
    if (m_programs.size() > mostPrograms || m_time < 0)
        refuseRead(QStringLiteral("%1 programs at time %2").arg(m_programs.size()).arg(m_time));
}

OvCMD::RemoteCommandAttributes PlayPause::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

void PlayPause::redo()
{
    for (OvProgramItem *program : OvProgramTargets::programs(m_programs)) {
        if (m_play)
            program->play(m_time);
        else
            program->pause(m_time);
    }
}

} // namespace CmdImpl::Program

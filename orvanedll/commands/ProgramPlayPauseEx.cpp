#include "commands/ProgramPlayPauseEx.h"

#include "commands/OvProgramTargets.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<PlayPauseEx> playPauseExRegistration(PlayPauseEx::typeId);

QStringList guidsOf(const QList<OvProgramFileItem *> &files)
{
    QStringList guids;
    for (OvProgramFileItem *file : files)
        guids.append(OvContentArgWriter::guidOf(file));
    return guids;
}
} // namespace

PlayPauseEx::PlayPauseEx(const QString &programGuid, bool play, bool programPlaying,
                         const QList<OvProgramFileItem *> &files, qint64 time)
    : PlayPauseEx(programGuid, play, programPlaying, guidsOf(files), time)
{
}

PlayPauseEx::PlayPauseEx(const QString &programGuid, bool play, bool programPlaying, const QStringList &fileGuids,
                         qint64 time)
    : m_program(programGuid), m_programPlaying(programPlaying), m_files(fileGuids), m_play(play), m_time(time)
{
    argWriter().text(m_program).boolean(m_programPlaying).textScalarList(m_files).boolean(m_play).int64(m_time);
}

PlayPauseEx::PlayPauseEx(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_program = reader.text();
    m_programPlaying = reader.boolean();
    m_files = OvProgramTargets::guidList(reader, mostFiles);
    m_play = reader.boolean();
    m_time = reader.int64();
    takeReadResult(reader);
    if (m_files.size() > mostFiles || m_time < 0)
        refuseRead(QStringLiteral("%1 files at time %2").arg(m_files.size()).arg(m_time));
}

OvCMD::RemoteCommandAttributes PlayPauseEx::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x05);
}

void PlayPauseEx::redo()
{
    OvProgramItem *program = OvProgramTargets::program(m_program);
    if (!program || !OvSafeObjectRegistry::instance()->isAlive(program))
        return;
    QList<OvProgramFileItem *> files;
    for (const QString &guid : m_files)
        if (auto *file = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(guid))
            files.append(file);
    if (m_play)
        program->playEx(m_programPlaying, files, m_time);
    else
        program->pauseEx(m_programPlaying, files, m_time);
}

} // namespace CmdImpl::Program

#include "commands/ProgramFilePlayListEntryPlayPause.h"

#include "commands/ProgramFilePlayPause.h"

#include "programs/OvPlayListFileItem.h"

#include "command/OvCommandFactory.h"

#include "interfaces/IOrvanePlaylist.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<PlayListSpecifyPlayPause> playListPlayPauseRegistration(PlayListSpecifyPlayPause::typeId);

OvPlayListFileItem *playListFile(const QString &guid)
{
    return dynamic_cast<OvPlayListFileItem *>(OvProgramFileCommand::findFile(guid));
}
} // namespace

PlayListSpecifyPlayPause::PlayListSpecifyPlayPause(const QString &fileGuid, bool play, int entry, qint64 clock)
    : m_fileGuid(fileGuid), m_play(play), m_entry(entry), m_clock(clock)
{
    argWriter().text(m_fileGuid).boolean(m_play).integer(m_entry).int64(m_clock);
}

PlayListSpecifyPlayPause::PlayListSpecifyPlayPause(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_play = reader.boolean();
    m_entry = reader.integer();
    m_clock = reader.int64();
    takeReadResult(reader);
}

void PlayListSpecifyPlayPause::redo()
{
    OvPlayListFileItem *file = playListFile(m_fileGuid);
    if (!file)
        return;
    splitPreeditCores({file});
    if (!(file = playListFile(m_fileGuid)))
        return;
    PlayPause::playOrPause(file, m_play, m_clock);
    if (!m_play)
        return;
    if (auto *list = dynamic_cast<IOrvanePlaylist *>(file->coreObj()))
        list->SwitchPlayFile(m_entry);
}

} // namespace CmdImpl::ProgramFile

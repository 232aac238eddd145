#include "programs/ProgramPlayPauseEx.h"

#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {
const OvCMD::CommandRegistration<PlayPauseEx> playPauseExRegistration(ProgramPlayPauseExId);
}

PlayPauseEx::PlayPauseEx(const QString &programGuid, bool play, bool wholeProgram, const QStringList &fileGuids,
                         qint64 clock)
    : ProgramCommand(programGuid)
{
    args().setValue(ProgramArgs::play, play);
    args().setValue(ProgramArgs::wholeProgram, wholeProgram);
    args().setValue(ProgramArgs::files, fileGuids);
    args().setValue(ProgramArgs::clock, clock);
}

bool PlayPauseEx::canExecute()
{
    return ProgramCommand::canExecute() && hasFlag(ProgramArgs::play) && hasFlag(ProgramArgs::wholeProgram)
           && hasGuidList(ProgramArgs::files, mostFileGuids) && hasClock();
}

void PlayPauseEx::redo()
{
    OvProgramItem *item = program();
    const QStringList guids = args().value(ProgramArgs::files).toStringList();
    const QList<OvProgramFileItem *> files
        = item->getFiles([&guids](OvProgramFileItem *file) { return guids.contains(file->guid()); });
    const bool whole = args().value(ProgramArgs::wholeProgram).toBool();
    const qint64 clock = number(ProgramArgs::clock);
    if (args().value(ProgramArgs::play).toBool())
        item->playEx(whole, files, clock);
    else
        item->pauseEx(whole, files, clock);
}

} // namespace CmdImpl::Program

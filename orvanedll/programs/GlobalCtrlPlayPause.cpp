#include "programs/GlobalCtrlPlayPause.h"

#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<PlayPause> playPauseRegistration(GlobalPlayPauseId);
}

PlayPause::PlayPause(const QString &programGuid, bool play, qint64 clock) : ProgramCommand(programGuid)
{
    args().setValue(ProgramArgs::play, play);
    args().setValue(ProgramArgs::clock, clock);
}

bool PlayPause::canExecute()
{
    return ProgramCommand::canExecute() && hasFlag(ProgramArgs::play) && hasClock();
}

void PlayPause::redo()
{
    const qint64 clock = number(ProgramArgs::clock);
    if (args().value(ProgramArgs::play).toBool())
        program()->play(clock);
    else
        program()->pause(clock);
}

} // namespace CmdImpl::GlobalCtrl

#pragma once
// Plays or pauses a program at a clock.
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

namespace CmdImpl::GlobalCtrl {

class PlayPause : public ProgramCommand
{
public:
    PlayPause(const QString &programGuid, bool play, qint64 clock);
    explicit PlayPause(const OvDataPack &pack) : ProgramCommand(pack) {}
    bool canExecute() override;
    void redo() override;
    int type() const override { return GlobalPlayPauseId; }
};

} // namespace CmdImpl::GlobalCtrl

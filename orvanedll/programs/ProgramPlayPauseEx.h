#pragma once
// Plays (or pauses) the listed files of a program, and with the
// whole-program flag the program itself, at a clock.
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

#include <QStringList>

namespace CmdImpl::Program {

class PlayPauseEx : public ProgramCommand
{
public:
    PlayPauseEx(const QString &programGuid, bool play, bool wholeProgram, const QStringList &fileGuids,
                qint64 clock);
    explicit PlayPauseEx(const OvDataPack &pack) : ProgramCommand(pack) {}
    bool canExecute() override;
    void redo() override;
    int type() const override { return ProgramPlayPauseExId; }
};

} // namespace CmdImpl::Program

#pragma once
// Sets a program's duration (ms) and announces it on the bus
// (OvProgramCommands::MsgDurationSet with the program).
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

namespace CmdImpl::Program {

class SetDuration : public ProgramCommand
{
public:
    SetDuration(const QString &programGuid, qint64 duration);
    explicit SetDuration(const OvDataPack &pack) : ProgramCommand(pack) {}
    bool canExecute() override;
    void redo() override;
    int type() const override { return ProgramSetDurationId; }
};

} // namespace CmdImpl::Program

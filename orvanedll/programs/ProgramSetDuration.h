#pragma once
// Sets a program's duration (ms) and announces it on the bus
// (OvProgramCommands::MsgDurationSet with the program). The operator's new
// duration goes to the peer stations like any edit (backups and displays,
// while command sync is on), each setting it on its copy of the program.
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
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCommandBase::attributes(); }
};

} // namespace CmdImpl::Program

#pragma once
// Carries a group seek to the peer stations. Where it is built it does
// nothing (the caller seeks this station itself); a station that receives
// it runs the group seek of its own copy of the program once, when that
// program is on the same stage (output or pre-edit).
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

namespace CmdImpl::Program {

class GroupSeek : public ProgramCommand
{
public:
    GroupSeek(const QString &programGuid, bool isOutput, qint64 position);
    explicit GroupSeek(const OvDataPack &pack) : ProgramCommand(pack) {}
    bool canExecute() override;
    void redo() override;
    int type() const override { return ProgramGroupSeekId; }
    OvCMD::RemoteCommandAttributes attributes() const override;
};

} // namespace CmdImpl::Program

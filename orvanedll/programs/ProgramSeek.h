#pragma once
// Seeks a program to a position at a clock.
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

namespace CmdImpl::Program {

class Seek : public ProgramCommand
{
public:
    Seek(const QString &programGuid, qint64 position, qint64 clock);
    explicit Seek(const OvDataPack &pack) : ProgramCommand(pack) {}
    bool canExecute() override;
    void redo() override;
    int type() const override { return ProgramSeekId; }
};

} // namespace CmdImpl::Program

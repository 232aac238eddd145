#pragma once
// Moves a program's time line to a point (ms): a playing program is paused
// first, the point is kept within the program's length, and the program is
// sought there on every station. Built from a pack only. Keys: 0 the
// program, 1 the point time.
#include "commands/OvProgramStructureCommand.h"

class OvProgramItem;

namespace CmdImpl::Program {

class SetPointTime : public OvProgramStructureCommand
{
public:
    static constexpr int typeId = 415;

    explicit SetPointTime(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    OvProgramItem *m_program = nullptr;
    int m_time = 0;
};

} // namespace CmdImpl::Program

#pragma once
// Removes a program through the program manager. A program that has gone
// stops the command on every station. Keys: 0 the program.
#include "commands/OvProgramStructureCommand.h"

class OvProgramItem;

namespace CmdImpl::Program {

class RemoveProgram : public OvProgramStructureCommand
{
public:
    static constexpr int typeId = 402;

    RemoveProgram(OvProgramItem *program);
    explicit RemoveProgram(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    OvProgramItem *m_program = nullptr;
};

} // namespace CmdImpl::Program

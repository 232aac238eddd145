#pragma once
// Removes a program through the program manager. A program that has gone
// stops the command on every station. Keys: 0 the program.
#include "commands/OvContentCommand.h"

class OvProgramItem;

namespace CmdImpl::Program {

class RemoveProgram : public OvContentCommand
{
public:
    static constexpr int typeId = 402;

    RemoveProgram(OvProgramItem *program);
    explicit RemoveProgram(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }

private:
    OvProgramItem *m_program = nullptr;
};

} // namespace CmdImpl::Program

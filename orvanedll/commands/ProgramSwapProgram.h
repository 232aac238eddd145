#pragma once
// Swaps two programs in the program manager and announces it (1301 with
// the pair). Either program gone stops the command. Keys: 0 and 1 the
// programs.
#include "commands/OvProgramStructureCommand.h"

class OvProgramItem;

namespace CmdImpl::Program {

class SwapProgram : public OvProgramStructureCommand
{
public:
    static constexpr int typeId = 414;
    enum { MsgProgramsSwapped = 1301 };

    SwapProgram(OvProgramItem *first, OvProgramItem *second);
    explicit SwapProgram(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    OvProgramItem *m_first = nullptr;
    OvProgramItem *m_second = nullptr;
};

} // namespace CmdImpl::Program

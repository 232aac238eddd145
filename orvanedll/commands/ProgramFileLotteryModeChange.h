#pragma once
// Switches a lottery file's display mode; the file then shows a new core of
// its media in that mode, in the play state it had. The same mode changes
// nothing. A change is posted on the bus (1624, the file as payload and
// sender). Keys: 0 the lottery file (its GUID), 1 the mode.
#include "commands/OvProgramFileCommand.h"

class OvProgramLotteryItem;

namespace CmdImpl::ProgramFile {

class LotteryModeChange : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 528;
    static constexpr int displayModeChanged = 1624;

    LotteryModeChange(OvProgramLotteryItem *file, int mode);
    explicit LotteryModeChange(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    OvProgramLotteryItem *m_file = nullptr;
    int m_mode = 0;
};

} // namespace CmdImpl::ProgramFile

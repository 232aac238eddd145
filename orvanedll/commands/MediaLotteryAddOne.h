#pragma once
// Adds a prize to the award being drawn (command 250), to every award entry
// of that name. Key: 0 the item.
#include "commands/MediaLotteryReset.h"

namespace CmdImpl::Media {

class LotteryAddOne : public LotteryReset
{
public:
    static constexpr int typeId = 250;

    using LotteryReset::LotteryReset;

    void redo() override;
    int type() const override { return typeId; }
};

} // namespace CmdImpl::Media

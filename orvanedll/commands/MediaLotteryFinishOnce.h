#pragma once
// The winner of one draw (command 254), drawn by the station that stopped
// the draw and sent to the others: shown, recorded under the current award
// and taken out of the candidates. Keys: 0 the item, 1 the winner's name.
#include "commands/MediaLotteryGiveup.h"

namespace CmdImpl::Media {

class LotteryFinishOnce : public LotteryGiveup
{
public:
    static constexpr int typeId = 254;

    using LotteryGiveup::LotteryGiveup;

    void redo() override;
    int type() const override { return typeId; }
};

} // namespace CmdImpl::Media

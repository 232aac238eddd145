#pragma once
// Starts (true) or stops a prize draw (command 252). Keys: 0 the item, 1
// start. Only the station that asked for the stop draws the winner and sends
// it on (LotteryFinishOnce), so every station shows the same name.
#include "commands/OvContentCommand.h"


class OvLotteryMediaItem;

namespace CmdImpl::Media {

class LotteryPick : public OvContentCommand
{
public:
    static constexpr int typeId = 252;

    LotteryPick(OvLotteryMediaItem *item, bool start);
    explicit LotteryPick(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvLotteryMediaItem *m_item = nullptr;
    bool m_start = false;
};

} // namespace CmdImpl::Media

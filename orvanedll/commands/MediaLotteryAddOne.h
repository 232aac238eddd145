#pragma once
// Adds a place to the prize being drawn (command 250), to every prize entry
// of that name. Key: 0 the item (and an empty roll order, as the reset it
// is built like).
#include "commands/MediaLotteryReset.h"

namespace CmdImpl::Media {

class LotteryAddOne : public LotteryReset
{
public:
    static constexpr int typeId = 250;

    explicit LotteryAddOne(OvLotteryMediaItem *item) : LotteryReset(item, QStringList()) {}
    explicit LotteryAddOne(const OvDataPack &pack) : LotteryReset(pack) {}

    void redo() override;
    int type() const override { return typeId; }
};

} // namespace CmdImpl::Media

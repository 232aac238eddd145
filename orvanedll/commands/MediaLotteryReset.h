#pragma once
// Resets a prize draw (command 249): every winner is forgotten and all
// persons are candidates again. Key: 0 the item. Base of LotteryAddOne.
#include "commands/OvContentCommand.h"

class OvLotteryMediaItem;

namespace CmdImpl::Media {

class LotteryReset : public OvContentCommand
{
public:
    static constexpr int typeId = 249;

    explicit LotteryReset(OvLotteryMediaItem *item);
    explicit LotteryReset(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvLotteryMediaItem *lottery() const { return m_item; }

private:
    QString m_itemGuid;
    OvLotteryMediaItem *m_item = nullptr;
};

} // namespace CmdImpl::Media

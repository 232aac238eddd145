#pragma once
// Resets a prize draw (command 249): every record is forgotten and all
// participants are in the pool again, in the roll order shuffled where the
// reset was asked, so every station rolls the same photos. Keys: 0 the item,
// 1 the roll order. Base of LotteryAddOne.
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
    LotteryReset(OvLotteryMediaItem *item, const QStringList &poolOrder);
    OvLotteryMediaItem *lottery() const { return m_item; }

private:
    QString m_itemGuid;
    OvLotteryMediaItem *m_item = nullptr;
    QStringList m_poolOrder;
};

} // namespace CmdImpl::Media

#pragma once
// A winner gives the prize up (command 253): the winner's records are
// marked, the name leaves the names won under the award and does not become
// a candidate again. Keys: 0 the item, 1 the winner's name. Base of
// LotteryFinishOnce.
#include "commands/OvContentCommand.h"

class OvLotteryMediaItem;

namespace CmdImpl::Media {

class LotteryGiveup : public OvContentCommand
{
public:
    static constexpr int typeId = 253;

    LotteryGiveup(OvLotteryMediaItem *item, const QString &name);
    explicit LotteryGiveup(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvLotteryMediaItem *lottery() const { return m_item; }
    const QString &winnerName() const { return m_name; }

private:
    QString m_itemGuid;
    OvLotteryMediaItem *m_item = nullptr;
    QString m_name;
};

} // namespace CmdImpl::Media

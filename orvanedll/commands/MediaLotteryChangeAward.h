#pragma once
// A prize draw turns to another award (command 251); the current one changes
// nothing. Keys: 0 the item, 1 the award's name.
#include "commands/OvContentCommand.h"


class OvLotteryMediaItem;

namespace CmdImpl::Media {

class LotteryChangeAward : public OvContentCommand
{
public:
    static constexpr int typeId = 251;

    LotteryChangeAward(OvLotteryMediaItem *item, const QString &award);
    explicit LotteryChangeAward(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvLotteryMediaItem *m_item = nullptr;
    QString m_award;
};

} // namespace CmdImpl::Media

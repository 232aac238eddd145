#pragma once
// A count-down or count-up takes new settings (command 247) and redraws.
// Keys: 0 the item, 1 the timer record, 2 the item's resource id before the
// edit (carried, not read).
#include "commands/OvContentCommand.h"
#include "media/st_CountDownMediaStru.h"

class OvCountDownMediaItem;

namespace CmdImpl::Media {

class TimerSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 247;

    TimerSetting(OvCountDownMediaItem *item, const st_CountDownMediaStru &record, const QString &formerId);
    explicit TimerSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvCountDownMediaItem *m_item = nullptr;
    st_CountDownMediaStru m_record;
    QString m_formerId;
};

} // namespace CmdImpl::Media

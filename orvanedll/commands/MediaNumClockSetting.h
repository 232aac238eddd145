#pragma once
// A digital clock takes new settings (command 231), redraws and asks for a new
// thumbnail. Keys: 0 the item, 1 the clock record.
#include "commands/OvContentCommand.h"
#include "media/st_ClockMediaStru.h"

class OvClockMediaItem;

namespace CmdImpl::Media {

class NumClockSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 231;

    NumClockSetting(OvClockMediaItem *item, const st_ClockMediaStru &record);
    explicit NumClockSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvClockMediaItem *m_item = nullptr;
    st_ClockMediaStru m_record;
};

} // namespace CmdImpl::Media

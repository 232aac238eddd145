#pragma once
// An analogue clock takes a new look (command 232): font, colours, fixed text
// and state flags, used from its next drawing. Keys: 0 the item, 1 the look.
#include "commands/OvContentCommand.h"
#include "media/OvSimulateClockMediaItem.h"

namespace CmdImpl::Media {

class SimClockSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 232;

    SimClockSetting(OvSimulateClockMediaItem *item, const OvSimulateClockMediaItem::Look &look);
    explicit SimClockSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvSimulateClockMediaItem *m_item = nullptr;
    OvSimulateClockMediaItem::Look m_look;
};

} // namespace CmdImpl::Media

#pragma once
// A cabinet test pattern takes new settings (command 237) and its size.
// Keys: 0 the item, 1 the pattern record.
#include "commands/OvContentCommand.h"
#include "media/st_BoxBodyMediaStru.h"

class OvBoxBodyMediaItem;

namespace CmdImpl::Media {

class BoxBodySetting : public OvContentCommand
{
public:
    static constexpr int typeId = 237;

    BoxBodySetting(OvBoxBodyMediaItem *item, const st_BoxBodyMediaStru &record);
    explicit BoxBodySetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvBoxBodyMediaItem *m_item = nullptr;
    st_BoxBodyMediaStru m_record;
};

} // namespace CmdImpl::Media

#pragma once
// A picture sequence takes a new record (command 242): its common fields and
// frame rate; the program files that show it take new core objects. Keys: 0
// the item, 1 the sequence record.
#include "commands/OvContentCommand.h"
#include "media/st_SOFramesMediaStru.h"

class OvSOFramesMediaItem;

namespace CmdImpl::Media {

class SOFramesSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 242;

    SOFramesSetting(OvSOFramesMediaItem *item, const st_SOFramesMediaStru &record);
    explicit SOFramesSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvSOFramesMediaItem *m_item = nullptr;
    st_SOFramesMediaStru m_record;
};

} // namespace CmdImpl::Media

#pragma once
// A screen capture takes new capture settings (command 214): its name, screen,
// region and full-screen switch, and reopens the capture. Keys: 0 the record,
// 1 the item's GUID (the one command of the family with the record first).
#include "commands/OvContentCommand.h"
#include "media/st_ScreenShotMediaStru.h"

namespace CmdImpl::Media {

class ScreenShotsSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 214;

    // Taken as (GUID, record), stored record first.
    ScreenShotsSetting(const QString &itemGuid, const st_ScreenShotMediaStru &record);
    explicit ScreenShotsSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    st_ScreenShotMediaStru m_record;
    QString m_itemGuid;
};

} // namespace CmdImpl::Media

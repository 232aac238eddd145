#pragma once
// A play list takes its record whole (command 255): entries, name, flags;
// its duration and thumbnail follow. Keys: 0 the play list's GUID, 1 the
// record.
#include "commands/OvContentCommand.h"
#include "media/st_PlayListParam.h"

namespace CmdImpl::Media {

class PlaylistSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 255;

    PlaylistSetting(const QString &listGuid, const st_PlayListParam &param);
    explicit PlaylistSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_listGuid;
    st_PlayListParam m_param;
};

} // namespace CmdImpl::Media

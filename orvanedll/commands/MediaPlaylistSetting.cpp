#include "commands/MediaPlaylistSetting.h"

#include "media/OvPlayListMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<PlaylistSetting> playlistSettingRegistration(PlaylistSetting::typeId);
}

PlaylistSetting::PlaylistSetting(const QString &listGuid, const st_PlayListParam &param)
    : m_listGuid(listGuid), m_param(param)
{
    argWriter().text(m_listGuid).record(m_param);
}

PlaylistSetting::PlaylistSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_listGuid = reader.text();
    m_param = reader.record(m_param);
    takeReadResult(reader);
}

void PlaylistSetting::redo()
{
    if (auto *list = m_listGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPlayListMediaItem>(m_listGuid))
        list->applyParam(m_param);
}

} // namespace CmdImpl::Media

#include "commands/MediaMediaSetting.h"

#include "media/OvFileMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<MediaSetting> mediaSettingRegistration(MediaSetting::typeId);
}

MediaSetting::MediaSetting(const QString &itemGuid, int interlacedMode, bool hdrToSdr)
    : m_itemGuid(itemGuid), m_interlacedMode(interlacedMode), m_hdrToSdr(hdrToSdr)
{
    argWriter().text(m_itemGuid).integer(m_interlacedMode).boolean(m_hdrToSdr);
}

MediaSetting::MediaSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    m_interlacedMode = reader.integer();
    m_hdrToSdr = reader.boolean();
    takeReadResult(reader);
}

void MediaSetting::redo()
{
    auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvFileMediaItem>(m_itemGuid);
    if (!item)
        return;
    item->setInterlacedMode(m_interlacedMode);
    item->setHdrToSdr(m_hdrToSdr);
}

MediaSetting::MediaSetting(const QString &itemGuid, const st_MediaInfoStru &record)
    : MediaSetting(itemGuid, record.interLacedMode, record.bHdrToSdr)
{
}

} // namespace CmdImpl::Media

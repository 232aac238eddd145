#include "commands/MediaSubtitleSetting.h"

#include "media/OvSubtitleMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<SubtitleSetting> subtitleSettingBuilder(SubtitleSetting::typeId);
}

SubtitleSetting::SubtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record)
    : m_item(item), m_record(record)
{
    const QString itemGuid = OvContentArgWriter::guidOf(item);
    argWriter().guid(itemGuid).record(m_record);
    addPointerPrecondition(itemGuid, &SubtitleSetting::m_item, true);
}

SubtitleSetting::SubtitleSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString itemGuid = reader.guid();
    m_record = reader.record(m_record);
    takeReadResult(reader);
    addPointerPrecondition(itemGuid, &SubtitleSetting::m_item, true);
}

void SubtitleSetting::redo()
{
    if (m_item)
        m_item->setParams(m_record);
}

} // namespace CmdImpl::Media

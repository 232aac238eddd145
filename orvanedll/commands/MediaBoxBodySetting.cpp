#include "commands/MediaBoxBodySetting.h"

#include "media/OvBoxBodyMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<BoxBodySetting> boxBodySettingRegistration(BoxBodySetting::typeId);
}

BoxBodySetting::BoxBodySetting(OvBoxBodyMediaItem *item, const st_BoxBodyMediaStru &record)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_record(record)
{
    argWriter().guid(m_itemGuid).record(m_record);
    addPointerPrecondition(m_itemGuid, &BoxBodySetting::m_item);
}

BoxBodySetting::BoxBodySetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_record = reader.record(m_record);
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &BoxBodySetting::m_item);
}

void BoxBodySetting::redo()
{
    if (m_item)
        m_item->applyBoxBodyInfo(m_record);
}

} // namespace CmdImpl::Media

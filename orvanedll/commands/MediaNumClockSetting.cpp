#include "commands/MediaNumClockSetting.h"

#include "media/OvClockMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<NumClockSetting> numClockSettingRegistration(NumClockSetting::typeId);
}

NumClockSetting::NumClockSetting(OvClockMediaItem *item, const st_ClockMediaStru &record)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_record(record)
{
    argWriter().guid(m_itemGuid).record(m_record);
    addPointerPrecondition(m_itemGuid, &NumClockSetting::m_item);
}

NumClockSetting::NumClockSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_record = reader.record(m_record);
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &NumClockSetting::m_item);
}

void NumClockSetting::redo()
{
    if (!m_item)
        return;
    m_item->applyClockInfo(m_record);
    m_item->requestThumbnail();
}

} // namespace CmdImpl::Media

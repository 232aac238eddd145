#include "commands/MediaSOFramesSetting.h"

#include "media/OvSOFramesMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<SOFramesSetting> sOFramesSettingRegistration(SOFramesSetting::typeId);
}

SOFramesSetting::SOFramesSetting(OvSOFramesMediaItem *item, const st_SOFramesMediaStru &record)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_record(record)
{
    argWriter().guid(m_itemGuid).record(m_record);
    addPointerPrecondition(m_itemGuid, &SOFramesSetting::m_item);
}

SOFramesSetting::SOFramesSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_record = reader.record(m_record);
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &SOFramesSetting::m_item);
    if (m_record._iFps <= 0)
        refuseRead(QStringLiteral("a frame rate of %1").arg(m_record._iFps));
}

void SOFramesSetting::redo()
{
    if (m_item)
        m_item->applyRecord(m_record);
}

} // namespace CmdImpl::Media

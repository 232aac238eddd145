#include "commands/MediaSimClockSetting.h"



#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<SimClockSetting> simClockSettingRegistration(SimClockSetting::typeId);
}

SimClockSetting::SimClockSetting(OvSimulateClockMediaItem *item, const OvSimulateClockMediaItem::Look &look)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_look(look)
{
    argWriter().guid(m_itemGuid).record(m_look);
    addPointerPrecondition(m_itemGuid, &SimClockSetting::m_item);
}

SimClockSetting::SimClockSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_look = reader.record(m_look);
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &SimClockSetting::m_item);
}

void SimClockSetting::redo()
{
    if (m_item)
        m_item->applyClockInfo(m_look);
}

} // namespace CmdImpl::Media

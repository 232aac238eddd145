#include "commands/MonitorAddScreen.h"

#include "displays/OvMonitorManager.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<AddScreen> addScreenRegistration(AddScreenId);
}

AddScreen::AddScreen(const QString &guid, const st_MonitorInfoStru &record)
    : MonitorCommand(0x25), m_guid(guid), m_record(std::make_unique<st_MonitorInfoStru>(record))
{
    m_record->guid = guid;
    setArg(0, guid);
    setRecordArg(1, *m_record);
}

AddScreen::AddScreen(const OvDataPack &pack)
    : MonitorCommand(pack, 2, 0x25), m_guid(arg(0).toString()), m_record(recordArg(1))
{
    m_record->guid = m_guid;
}

void AddScreen::redo()
{
    m_created = managerOf(*m_record)->addScreen(*m_record);
}

} // namespace CmdImpl::Monitor

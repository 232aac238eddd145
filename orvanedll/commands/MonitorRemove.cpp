#include "commands/MonitorRemove.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/W6MonitorManager.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<Remove> removeRegistration(RemoveId);
}

Remove::Remove(const QString &guid) : MonitorCommand(0x25), m_guid(guid)
{
    setArg(0, guid);
}

Remove::Remove(const OvDataPack &pack) : MonitorCommand(pack, 1, 0x25), m_guid(arg(0).toString()) {}

void Remove::redo()
{
    OvMonitorItem *found = item(m_guid);
    if (!found)
        return;
    OvMonitorManager *manager = managerOf(found->getInfo());
    if (found->isScreen())
        manager->removeScreen(found);
    else
        manager->removeMonitor(found);
}

} // namespace CmdImpl::Monitor

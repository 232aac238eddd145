#include "commands/MonitorSetAllEnabled.h"

#include "displays/OvMonitorManager.h"

#include "command/OvCommandFactory.h"

#include <algorithm>

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<SetAllEnabled> registrationSetAllEnabled(SetAllEnabledId);
}

SetAllEnabled::SetAllEnabled(bool value) : MonitorCommand(0x27), m_value(value)
{
    setArg(0, int(m_value));
}

SetAllEnabled::SetAllEnabled(const OvDataPack &pack) : MonitorCommand(pack, 1, 0x27)
{
    const bool value = arg(0).value<bool>();
    m_value = value;
}

void SetAllEnabled::redo()
{
    OvMonitorManager::instance()->setAllEnabled(m_value);
}

} // namespace CmdImpl::Monitor

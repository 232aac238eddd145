#include "commands/MonitorSetContrast.h"

#include "displays/OvMonitorManager.h"

#include "command/OvCommandFactory.h"
#include "ovconfig/OvConfiger.h"

#include <algorithm>

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<SetContrast> registrationSetContrast(SetContrastId);
}

SetContrast::SetContrast(int value) : MonitorCommand(0x27), m_value(std::clamp(value, 0, 100))
{
    setArg(0, m_value);
}

SetContrast::SetContrast(const OvDataPack &pack) : MonitorCommand(pack, 1, 0x27)
{
    const int value = arg(0).value<int>();
    m_value = std::clamp(value, 0, 100);
}

void SetContrast::redo()
{
    OvMonitorManager::instance()->setContrast(m_value);
    settings()->setConfigValue(QStringLiteral("RT_OutputContrast"), m_value);
}

} // namespace CmdImpl::Monitor

#include "commands/MonitorSetBrightness.h"

#include "displays/OvMonitorManager.h"

#include "command/OvCommandFactory.h"
#include "ovconfig/OvConfiger.h"

#include <algorithm>

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<SetBrightness> registrationSetBrightness(SetBrightnessId);
}

SetBrightness::SetBrightness(int value) : MonitorCommand(0x27), m_value(std::clamp(value, 0, 100))
{
    setArg(0, m_value);
}

SetBrightness::SetBrightness(const OvDataPack &pack) : MonitorCommand(pack, 1, 0x27)
{
    const int value = arg(0).value<int>();
    m_value = std::clamp(value, 0, 100);
}

void SetBrightness::redo()
{
    OvMonitorManager::instance()->setBrightness(m_value);
    settings()->setConfigValue(QStringLiteral("RT_OutputBrightness"), m_value);
}

} // namespace CmdImpl::Monitor

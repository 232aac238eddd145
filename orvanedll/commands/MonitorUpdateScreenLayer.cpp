#include "commands/MonitorUpdateScreenLayer.h"

#include "displays/OvMonitorManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<UpdateScreenLayer> layerRegistration(UpdateScreenLayerId);
}

UpdateScreenLayer::UpdateScreenLayer(const QStringList &guids) : MonitorCommand(0x25), m_guids(guids)
{
    setTextListArg(0, guids);
}

// Read in the body: the flag's own initializer would run after the list's
// and mark every list whole.
UpdateScreenLayer::UpdateScreenLayer(const OvDataPack &pack) : MonitorCommand(pack, 1, 0x25)
{
    bool whole = true;
    m_guids = textListArg(0, mostScreens, &whole);
    m_listValid = whole;
}

bool UpdateScreenLayer::canExecute()
{
    if (!m_listValid) {
        qCWarning(lcOrvane).noquote() << "UpdateScreenLayer from" << originText() << "refused: its list is not a list of"
                                      << "at most" << mostScreens << "GUIDs";
        return false;
    }
    return MonitorCommand::canExecute();
}

void UpdateScreenLayer::redo()
{
    OvMonitorManager::instance()->updateScreenLayers(m_guids);
}

} // namespace CmdImpl::Monitor

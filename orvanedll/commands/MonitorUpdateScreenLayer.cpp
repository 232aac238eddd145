#include "commands/MonitorUpdateScreenLayer.h"

#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<UpdateScreenLayer> layerRegistration(UpdateScreenLayerId);
const bool layerBuilderRegistered = OvMonitorCommands::registerScreenLayerBuilder(
    [](const QStringList &guids) -> OvCMD::CommandPtr { return UpdateScreenLayer::asFromPack(guids); });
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

// A list past the bound reads back as no list, and the command refuses it.
UpdateScreenLayer::UpdateScreenLayer(const QStringList &guids, ReadBack)
    : MonitorCommand(0x25), m_guids(guids.size() <= mostScreens ? guids : QStringList()),
      m_listValid(guids.size() <= mostScreens), m_unwritten(guids)
{
    deferArgs();
}

std::shared_ptr<UpdateScreenLayer> UpdateScreenLayer::asFromPack(const QStringList &guids)
{
    return std::make_shared<UpdateScreenLayer>(guids, ReadBack{});
}

void UpdateScreenLayer::writeDeferredArgs()
{
    setTextListArg(0, m_unwritten);
    m_unwritten.clear();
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

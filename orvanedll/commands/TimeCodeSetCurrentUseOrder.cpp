#include "commands/TimeCodeSetCurrentUseOrder.h"

#include "commands/OvTimeCodeManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::TimeCodeCommand {

namespace {
const OvCMD::CommandRegistration<SetCurrentUseOrder> setCurrentUseOrderRegistration(SetCurrentUseOrder::typeId);
}

SetCurrentUseOrder::SetCurrentUseOrder(int  value) : m_value(value)
{
    argWriter().integer(m_value);
}

SetCurrentUseOrder::SetCurrentUseOrder(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_value = reader.integer(-1);
    takeReadResult(reader);
}

void SetCurrentUseOrder::redo()
{
    OvTimeCodeManager *manager = OvTimeCodeManager::instance();
    const int position = m_value >= 0 && m_value < manager->orders().size() ? m_value : -1;
    if (OvTimecodePanelHooks *panel = manager->panel()) {
        panel->toolBox()->setUsefulIndex(position);
        if (position != -1)
            panel->toolBox()->setCurrentIndex(position);
    }
    manager->setOrderInUse(position);
}

} // namespace CmdImpl::TimeCodeCommand

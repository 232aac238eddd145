#include "commands/TimeCodeSetOrder.h"

#include "commands/OvTimeCodeManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::TimeCodeCommand {

namespace {
const OvCMD::CommandRegistration<SetOrder> setOrderRegistration(SetOrder::typeId);
}

SetOrder::SetOrder(const TimeCodePreplansOrder__ & value) : m_value(value)
{
    argWriter().record(m_value);
}

SetOrder::SetOrder(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_value = reader.record(m_value);
    takeReadResult(reader);
}

void SetOrder::redo()
{
    OvTimeCodeManager *manager = OvTimeCodeManager::instance();
    for (int position = 0; position < manager->orders().size(); ++position) {
        if (manager->orders().at(position).guid != m_value.guid)
            continue;
        if (OvTimecodePanelHooks *panel = manager->panel())
            panel->setToolBoxItem(position, m_value);
        manager->replaceOrder(position, m_value);
        return;
    }
}

} // namespace CmdImpl::TimeCodeCommand

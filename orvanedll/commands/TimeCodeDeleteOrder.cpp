#include "commands/TimeCodeDeleteOrder.h"

#include "commands/OvTimeCodeManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::TimeCodeCommand {

namespace {
const OvCMD::CommandRegistration<DeleteOrder> deleteOrderRegistration(DeleteOrder::typeId);
}

DeleteOrder::DeleteOrder(const QString & value) : m_value(value)
{
    argWriter().text(m_value);
}

DeleteOrder::DeleteOrder(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_value = reader.text();
    takeReadResult(reader);
}

void DeleteOrder::redo()
{
    OvTimeCodeManager *manager = OvTimeCodeManager::instance();
    for (int position = 0; position < manager->orders().size(); ++position) {
        if (manager->orders().at(position).guid != m_value)
            continue;
        if (OvTimecodePanelHooks *panel = manager->panel())
            panel->toolBox()->removeItem(position);
        manager->removeOrder(position);
        return;
    }
}

} // namespace CmdImpl::TimeCodeCommand

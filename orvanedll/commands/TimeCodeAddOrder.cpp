#include "commands/TimeCodeAddOrder.h"

#include "commands/OvTimeCodeManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::TimeCodeCommand {

namespace {
const OvCMD::CommandRegistration<AddOrder> addOrderRegistration(AddOrder::typeId);
}

AddOrder::AddOrder(const TimeCodePreplansOrder__ & value) : m_value(value)
{
    argWriter().record(m_value);
}

AddOrder::AddOrder(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_value = reader.record(m_value);
    takeReadResult(reader);
}

void AddOrder::redo()
{
    OvTimeCodeManager::instance()->appendOrder(m_value);
}

} // namespace CmdImpl::TimeCodeCommand

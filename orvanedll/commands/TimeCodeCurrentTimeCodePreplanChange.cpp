#include "commands/TimeCodeCurrentTimeCodePreplanChange.h"

#include "commands/OvTimeCodeManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::TimeCodeCommand {

namespace {
const OvCMD::CommandRegistration<CurrentTimeCodePreplanChange> currentTimeCodePreplanChangeRegistration(CurrentTimeCodePreplanChange::typeId);
}

CurrentTimeCodePreplanChange::CurrentTimeCodePreplanChange(const QString & value) : m_value(value)
{
    argWriter().text(m_value);
}

CurrentTimeCodePreplanChange::CurrentTimeCodePreplanChange(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_value = reader.text();
    takeReadResult(reader);
}

void CurrentTimeCodePreplanChange::redo()
{
    OvTimeCodeManager::instance()->setCurrentPreplan(m_value);
}

} // namespace CmdImpl::TimeCodeCommand

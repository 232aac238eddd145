#include "commands/MediaAddTimer.h"

#include "library/OvMediaLibraryManager.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddTimer> addTimerRegistration(AddTimer::typeId);
}

AddTimer::AddTimer(const QString &id, OvMediaGroup *group, bool countDown)
    : AddMediaWith2G(id, group), m_countDown(countDown)
{
    argWriter(2).boolean(m_countDown);
}

AddTimer::AddTimer(const OvDataPack &pack) : AddMediaWith2G(pack)
{
    OvContentArgReader reader(pack);
    reader.skip();
    reader.skip();
    m_countDown = reader.boolean();
    takeReadResult(reader);
}

void AddTimer::redo()
{
    OvMediaLibraryManager *manager = library();
    finish(manager ? manager->addTimer(group(), QString(), m_countDown, id()) : nullptr);
}

} // namespace CmdImpl::Media

#include "commands/MediaRemove.h"

#include "library/OvMediaLibraryManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<Remove> removeRegistration(Remove::typeId);
}

Remove::Remove(const QString &itemGuid) : m_itemGuid(itemGuid)
{
    argWriter().text(m_itemGuid);
}

Remove::Remove(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    takeReadResult(reader);
}

void Remove::redo()
{
    qCDebug(lcOrvane) << "Remove::redo" << m_itemGuid;
    m_removed = false;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(m_itemGuid);
    if (library && item)
        m_removed = library->deleteItem(item);
}

void Remove::undo()
{
    qCDebug(lcOrvane) << "Remove::undo";
}

} // namespace CmdImpl::Media

#include "commands/MediaDeleteGroup.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<DeleteGroup> deleteGroupRegistration(DeleteGroup::typeId);
}

DeleteGroup::DeleteGroup(const QString &groupGuid) : m_groupGuid(groupGuid)
{
    argWriter().text(m_groupGuid);
}

DeleteGroup::DeleteGroup(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_groupGuid = reader.text();
    takeReadResult(reader);
}

void DeleteGroup::redo()
{
    qCDebug(lcOrvane) << "DeleteGroup::redo" << m_groupGuid;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    auto *group = m_groupGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(m_groupGuid);
    if (!library || !group)
        return;
    if (group == library->root()) {
        qCWarning(lcOrvane).noquote() << "DeleteGroup from" << originText() << "refused: the library's root stays";
        return;
    }
    library->removeNodeTree(group);
}

void DeleteGroup::undo()
{
    qCDebug(lcOrvane) << "DeleteGroup::undo";
}

} // namespace CmdImpl::Media

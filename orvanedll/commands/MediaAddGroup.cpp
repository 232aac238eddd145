#include "commands/MediaAddGroup.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddGroup> addGroupRegistration(AddGroup::typeId);
}

AddGroup::AddGroup(const QString &id, const QString &name, int groupType, const QString &parentGuid, int index,
                   bool unfold, bool visible)
    : m_id(id), m_name(name), m_groupType(groupType), m_parentGuid(parentGuid), m_index(index), m_unfold(unfold),
      m_visible(visible)
{
    argWriter().text(m_id).text(m_name).integer(m_groupType).text(m_parentGuid).integer(m_index).boolean(m_unfold).boolean(
        m_visible);
}

AddGroup::AddGroup(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    m_name = reader.text();
    m_groupType = reader.integer();
    m_parentGuid = reader.text();
    m_index = reader.integer(-1);
    m_unfold = reader.boolean();
    m_visible = reader.boolean();
    takeReadResult(reader);
}

void AddGroup::redo()
{
    qCDebug(lcOrvane) << "AddGroup::redo" << m_id << m_name;
    m_result = nullptr;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library || m_id.isEmpty())
        return;
    OvMediaGroup *parent = m_parentGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(m_parentGuid);
    m_result = library->createGroup(m_id, m_name, m_groupType, parent, m_index, m_unfold, m_visible);
    if (m_result)
        m_result->setAcceptedTypes(acceptedMedia);
}

void AddGroup::undo()
{
    qCDebug(lcOrvane) << "AddGroup::undo";
}

} // namespace CmdImpl::Media

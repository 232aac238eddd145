#include "commands/PreplanAddPrePlanGroup.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<AddPrePlanGroup> addPrePlanGroupRegistration(AddPrePlanGroup::typeId);
}

AddPrePlanGroup::AddPrePlanGroup(const QString &groupGuid, const QString &name, OvMediaGroup *parent)
    : m_groupGuid(groupGuid), m_name(name), m_parent(parent)
{
    const QString parentGuid = OvContentArgWriter::guidOf(parent);
    argWriter().text(m_groupGuid).text(m_name).guid(parentGuid);
    addPointerPrecondition(parentGuid, &AddPrePlanGroup::m_parent);
}

AddPrePlanGroup::AddPrePlanGroup(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_groupGuid = reader.text();
    m_name = reader.text();
    const QString parentGuid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(parentGuid, &AddPrePlanGroup::m_parent);
}

void AddPrePlanGroup::redo()
{
    m_result = nullptr;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!m_parent || !library || m_groupGuid.isEmpty())
        return;
    m_result = library->createGroup(m_groupGuid, m_name, m_parent->groupType(), m_parent, -1, true, true);
}

} // namespace CmdImpl::Preplan

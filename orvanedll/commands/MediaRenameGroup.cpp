#include "commands/MediaRenameGroup.h"

#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<RenameGroup> renameGroupRegistration(RenameGroup::typeId);
}

RenameGroup::RenameGroup(const QString &groupGuid, const QString &name) : m_groupGuid(groupGuid), m_name(name)
{
    argWriter().text(m_groupGuid).text(m_name);
}

RenameGroup::RenameGroup(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_groupGuid = reader.text();
    m_name = reader.text();
    takeReadResult(reader);
}

void RenameGroup::redo()
{
    qCDebug(lcOrvane) << "RenameGroup::redo" << m_groupGuid;
    if (auto *group = m_groupGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(m_groupGuid))
        group->setName(m_name);
}

void RenameGroup::undo()
{
    qCDebug(lcOrvane) << "RenameGroup::undo";
}

} // namespace CmdImpl::Media

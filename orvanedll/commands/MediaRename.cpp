#include "commands/MediaRename.h"

#include "media/OvMediaItemBase.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<Rename> renameRegistration(Rename::typeId);
}

Rename::Rename(const QString &itemGuid, const QString &name) : m_itemGuid(itemGuid), m_name(name)
{
    argWriter().text(m_itemGuid).text(m_name);
}

Rename::Rename(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    m_name = reader.text();
    takeReadResult(reader);
}

void Rename::redo()
{
    qCDebug(lcOrvane) << "Rename::redo" << m_itemGuid;
    if (auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(m_itemGuid))
        item->setName(m_name, true);
}

void Rename::undo()
{
    qCDebug(lcOrvane) << "Rename::undo";
}

} // namespace CmdImpl::Media

#include "commands/MediaSetAlwaysOpen.h"

#include "media/OvCoreSingleCoreMediaItemBase.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<SetAlwaysOpen> setAlwaysOpenRegistration(SetAlwaysOpen::typeId);
}

SetAlwaysOpen::SetAlwaysOpen(const QString &itemGuid, bool alwaysOpen)
    : m_itemGuid(itemGuid), m_alwaysOpen(alwaysOpen)
{
    argWriter().text(m_itemGuid).boolean(m_alwaysOpen);
}

SetAlwaysOpen::SetAlwaysOpen(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    m_alwaysOpen = reader.boolean();
    takeReadResult(reader);
}

void SetAlwaysOpen::redo()
{
    qCDebug(lcOrvane) << "SetAlwaysOpen::redo" << m_itemGuid << m_alwaysOpen;
    auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvCoreSingleCoreMediaItemBase>(m_itemGuid);
    if (!item)
        return;
    item->setAlwaysOpen(m_alwaysOpen);
    emit item->thumbnailChangedSignal();
}

void SetAlwaysOpen::undo()
{
    qCDebug(lcOrvane) << "SetAlwaysOpen::undo";
}

} // namespace CmdImpl::Media

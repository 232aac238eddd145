#include "commands/MediaAddCommand.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

namespace CmdImpl::Media {

void MediaAddCommand::finish(OvMediaItemBase *item, bool show)
{
    m_result = item;
    if (item && show)
        sendMessageNow(OvLibraryMessage::ShowItems, QList<OvMediaItemBase *>{item});
}

OvMediaLibraryManager *MediaAddCommand::library()
{
    return OvMediaLibraryManager::library();
}

OvMediaGroup *MediaAddCommand::groupOf(const QString &guid)
{
    return guid.isEmpty() || guid == OvContentArgWriter::nullGuid() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(guid);
}

} // namespace CmdImpl::Media

#include "commands/MediaAddPlaylist.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvPlayListMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddPlaylist> addPlaylistRegistration(AddPlaylist::typeId);
}

AddPlaylist::AddPlaylist(const QString &id, const st_PlayListParam &list) : m_id(id), m_list(list)
{
    argWriter().text(m_id).record(m_list);
}

AddPlaylist::AddPlaylist(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    m_list = reader.record(st_PlayListParam());
    takeReadResult(reader);
}

void AddPlaylist::redo()
{
    OvMediaLibraryManager *manager = library();
    if (!manager || m_id.isEmpty() || OvSafeObjectRegistry::instance()->contains(m_id)) {
        finish(nullptr);
        return;
    }
    auto list = std::make_shared<OvPlayListMediaItem>(m_id, m_list.name);
    list->applyParam(m_list);
    OvMediaGroup *playLists = manager->groupOfType(OvMediaLibraryManager::playListsGroupType);
    finish(manager->addItem(playLists, list) ? list.get() : nullptr);
}

} // namespace CmdImpl::Media

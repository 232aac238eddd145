#include "commands/MediaOfficePlayPause.h"

#include "logging/OvLogging.h"
#include "media/OvOfficeMedia.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<OfficePlayPause> officePlayPauseBuilder(OfficePlayPause::typeId);
}

OfficePlayPause::OfficePlayPause(const QString &itemId, bool play) : m_itemId(itemId), m_play(play)
{
    argWriter().text(m_itemId).boolean(m_play);
}

OfficePlayPause::OfficePlayPause(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemId = reader.text();
    m_play = reader.boolean();
    takeReadResult(reader);
}

bool OfficePlayPause::canExecute()
{
    if (!OvContentCommand::canExecute())
        return false;
    // The id travels as text, not as an item: it is looked up here.
    m_item = m_itemId.isEmpty() || m_itemId == OvContentArgWriter::nullGuid()
        ? nullptr
        : OvSafeObject::castGet<OvOfficeMedia>(m_itemId);
    if (!m_item)
        qCDebug(lcOrvane) << "office play/pause refused: no office item" << m_itemId.left(64);
    return m_item != nullptr;
}

void OfficePlayPause::redo()
{
    if (m_item)
        m_item->setPlaying(m_play);
}

} // namespace CmdImpl::Media

#include "commands/MediaOfficePlayPause.h"

#include "commands/MediaCommandArgs.h"
#include "logging/OvLogging.h"
#include "media/OvOfficeMedia.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<OfficePlayPause> officePlayPauseBuilder(OfficePlayPause::typeId);
}

OfficePlayPause::OfficePlayPause(const QString &itemId, bool play)
    : m_itemId(itemId), m_play(play)
{
    args().setValue(MediaCommandArgs::key(0), m_itemId);
    args().setValue(MediaCommandArgs::key(1), m_play);
    addItemPrecondition();
}

OfficePlayPause::OfficePlayPause(const OvDataPack &pack)
    : OvCMD::OvCommandAction(pack),
      m_itemId(pack.value(MediaCommandArgs::key(0)).toString()),
      m_play(pack.value(MediaCommandArgs::key(1)).toBool())
{
    addItemPrecondition();
}

void OfficePlayPause::addItemPrecondition()
{
    addPrecondition([this] {
        if (MediaCommandArgs::resolve(m_itemId, &m_item))
            return true;
        qCDebug(lcOrvane) << "office play/pause refused: no office item" << m_itemId.left(64);
        return false;
    });
}

void OfficePlayPause::redo()
{
    if (m_item)
        m_item->setPlaying(m_play);
}

OvCMD::RemoteCommandAttributes OfficePlayPause::attributes() const
{
    return MediaCommandArgs::contentAttributes();
}

} // namespace CmdImpl::Media

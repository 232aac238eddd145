#include "commands/MediaOfficePrevNext.h"

#include "commands/MediaCommandArgs.h"
#include "media/OvOfficeMedia.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<OfficePrevNext> officePrevNextBuilder(OfficePrevNext::typeId);
}

OfficePrevNext::OfficePrevNext(OvOfficeMedia *item, bool previous)
    : m_itemGuid(MediaCommandArgs::guidOf(item)), m_item(item), m_previous(previous)
{
    args().setValue(MediaCommandArgs::key(0), m_itemGuid);
    args().setValue(MediaCommandArgs::key(1), m_previous);
    addItemPrecondition();
}

OfficePrevNext::OfficePrevNext(const OvDataPack &pack)
    : OvCMD::OvCommandAction(pack),
      m_itemGuid(pack.value(MediaCommandArgs::key(0)).toString()),
      m_previous(pack.value(MediaCommandArgs::key(1)).toBool())
{
    addItemPrecondition();
}

void OfficePrevNext::addItemPrecondition()
{
    addPrecondition([this] { return MediaCommandArgs::resolve(m_itemGuid, &m_item); });
}

void OfficePrevNext::redo()
{
    if (!m_item)
        return;
    if (m_previous)
        m_item->previousPage();
    else
        m_item->nextPage();
}

OvCMD::RemoteCommandAttributes OfficePrevNext::attributes() const
{
    return MediaCommandArgs::contentAttributes();
}

} // namespace CmdImpl::Media

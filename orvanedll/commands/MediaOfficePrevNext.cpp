#include "commands/MediaOfficePrevNext.h"

#include "media/OvOfficeMedia.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<OfficePrevNext> officePrevNextBuilder(OfficePrevNext::typeId);
}

OfficePrevNext::OfficePrevNext(OvOfficeMedia *item, bool previous) : m_item(item), m_previous(previous)
{
    const QString itemGuid = OvContentArgWriter::guidOf(item);
    argWriter().guid(itemGuid).boolean(m_previous);
    addPointerPrecondition(itemGuid, &OfficePrevNext::m_item, true);
}

OfficePrevNext::OfficePrevNext(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString itemGuid = reader.guid();
    m_previous = reader.boolean();
    takeReadResult(reader);
    addPointerPrecondition(itemGuid, &OfficePrevNext::m_item, true);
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

} // namespace CmdImpl::Media

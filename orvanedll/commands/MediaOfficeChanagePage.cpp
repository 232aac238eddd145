#include "commands/MediaOfficeChanagePage.h"

#include "media/OvOfficeMedia.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<OfficeChanagePage> officeChanagePageRegistration(OfficeChanagePage::typeId);
}

OfficeChanagePage::OfficeChanagePage(OvOfficeMedia *item, int page)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_page(page)
{
    argWriter().guid(m_itemGuid).integer(m_page);
    addPointerPrecondition(m_itemGuid, &OfficeChanagePage::m_item);
}

OfficeChanagePage::OfficeChanagePage(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_page = reader.integer();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &OfficeChanagePage::m_item);
    if (m_page < 0)
        refuseRead(QStringLiteral("page %1").arg(m_page));
}

void OfficeChanagePage::redo()
{
    if (m_item)
        m_item->setPage(m_page);
}

} // namespace CmdImpl::Media

#include "commands/MediaBrowserSetUrl.h"

#include "media/OvBrowserAddressPolicy.h"
#include "media/OvBrowserMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<BrowserSetUrl> browserSetUrlRegistration(BrowserSetUrl::typeId);
}

BrowserSetUrl::BrowserSetUrl(OvBrowserMediaItem *item, const QString &url)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_url(url)
{
    argWriter().guid(m_itemGuid).text(m_url);
    addPointerPrecondition(m_itemGuid, &BrowserSetUrl::m_item);
}

BrowserSetUrl::BrowserSetUrl(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_url = reader.text();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &BrowserSetUrl::m_item);
    if (!OvBrowserAddressPolicy::isAllowed(m_url))
        refuseRead(QStringLiteral("the address \"%1\"").arg(m_url.left(64)));
}

void BrowserSetUrl::redo()
{
    if (!m_item)
        return;
    if (!OvBrowserAddressPolicy::isAllowed(m_url)) {
        qCWarning(lcOrvane) << "BrowserSetUrl: refused the address" << m_url.left(64);
        return;
    }
    m_item->setPath(m_url);
}

OvCMD::RemoteCommandAttributes BrowserSetUrl::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

} // namespace CmdImpl::Media

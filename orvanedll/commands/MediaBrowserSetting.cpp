#include "commands/MediaBrowserSetting.h"

#include "media/OvBrowserAddressPolicy.h"
#include "media/OvBrowserMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<BrowserSetting> browserSettingBuilder(BrowserSetting::typeId);
}

BrowserSetting::BrowserSetting(OvBrowserMediaItem *item, const BrowserParams &params, bool applyLocally)
    : m_item(item), m_params(params), m_applyLocally(applyLocally)
{
    const QString itemGuid = OvContentArgWriter::guidOf(item);
    argWriter().guid(itemGuid).value(m_params.toBytes()).boolean(m_applyLocally);
    addPointerPrecondition(itemGuid, &BrowserSetting::m_item, true);
}

BrowserSetting::BrowserSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString itemGuid = reader.guid();
    const QByteArray bytes = reader.value().toByteArray();
    m_applyLocally = reader.boolean();
    takeReadResult(reader);
    m_params = BrowserParams::empty();
    if (!BrowserParams::fromBytes(bytes, &m_params))
        refuseRead(QStringLiteral("damaged web page parameters"));
    else if (!OvBrowserAddressPolicy::allows(m_params))
        refuseRead(QStringLiteral("a web page address that is not http or https"));
    addPointerPrecondition(itemGuid, &BrowserSetting::m_item, true);
}

void BrowserSetting::redo()
{
    if (!m_item)
        return;
    if (isLocalExecution() && !m_applyLocally)
        return; // the building station's item applied the parameters itself
    if (m_item->parameters() != m_params)
        m_item->applyParams(m_params);
}

} // namespace CmdImpl::Media

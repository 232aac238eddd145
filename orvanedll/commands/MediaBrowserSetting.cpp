#include "commands/MediaBrowserSetting.h"

#include "commands/MediaCommandArgs.h"
#include "media/OvBrowserAddressPolicy.h"
#include "media/OvBrowserMediaItem.h"
#include "logging/OvLogging.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<BrowserSetting> browserSettingBuilder(BrowserSetting::typeId);
}

BrowserSetting::BrowserSetting(OvBrowserMediaItem *item, const BrowserParams &params, bool applyLocally)
    : m_itemGuid(MediaCommandArgs::guidOf(item)), m_item(item), m_params(params), m_applyLocally(applyLocally)
{
    args().setValue(MediaCommandArgs::key(0), m_itemGuid);
    args().setValue(MediaCommandArgs::key(1), m_params.toBytes());
    args().setValue(MediaCommandArgs::key(2), m_applyLocally);
    addItemPrecondition();
}

BrowserSetting::BrowserSetting(const OvDataPack &pack)
    : OvCMD::OvCommandAction(pack),
      m_itemGuid(pack.value(MediaCommandArgs::key(0)).toString()),
      m_applyLocally(pack.value(MediaCommandArgs::key(2)).toBool())
{
    m_params = BrowserParams::empty();
    m_paramsRead = BrowserParams::fromBytes(pack.value(MediaCommandArgs::key(1)).toByteArray(), &m_params);
    addPrecondition([this] {
        if (!m_paramsRead)
            qCWarning(lcOrvane) << "web page setting refused: damaged parameters";
        else if (!OvBrowserAddressPolicy::allows(m_params))
            qCWarning(lcOrvane) << "web page setting refused: an address that is not http or https";
        return m_paramsRead && OvBrowserAddressPolicy::allows(m_params);
    });
    addItemPrecondition();
}

void BrowserSetting::addItemPrecondition()
{
    addPrecondition([this] { return MediaCommandArgs::resolve(m_itemGuid, &m_item); });
}

void BrowserSetting::redo()
{
    if (!m_item)
        return;
    if (isLocalExecution() && !m_applyLocally)
        return;   // the building station's item applied the parameters itself
    if (m_item->parameters() != m_params)
        m_item->applyParams(m_params);
}

OvCMD::RemoteCommandAttributes BrowserSetting::attributes() const
{
    return MediaCommandArgs::contentAttributes();
}

} // namespace CmdImpl::Media

#include "commands/MediaDeviceRefreshCore.h"

#include "media/OvDeviceMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<DeviceRefreshCore> deviceRefreshCoreRegistration(DeviceRefreshCore::typeId);

// Device kind and name of a "Kind***Name" text; "NULL" carries no device.
bool carriableDevice(const QString &text)
{
    if (text == QLatin1String("NULL"))
        return true;
    const QStringList parts = text.split(QStringLiteral("***"));
    return parts.size() == 2 && OvDeviceMediaItem::isSafeDeviceName(parts.at(1));
}

bool carriable(const QStringList &texts)
{
    return texts.size() == 5 && texts.at(1) != QLatin1String("NULL") && carriableDevice(texts.at(1))
           && carriableDevice(texts.at(2)) && OvDeviceMediaItem::isSafeOpenOptions(texts.at(3));
}
}

DeviceRefreshCore::DeviceRefreshCore(const QString &itemGuid, const QStringList &texts)
    : m_itemGuid(itemGuid), m_texts(texts)
{
    argWriter().text(m_itemGuid).textList(m_texts);
}

DeviceRefreshCore::DeviceRefreshCore(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    m_texts = reader.textList();
    takeReadResult(reader);
    if (!m_texts.isEmpty() && !carriable(m_texts))
        refuseRead(QStringLiteral("device texts that the open string cannot carry"));
}

void DeviceRefreshCore::redo()
{
    auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvDeviceMediaItem>(m_itemGuid);
    if (item && m_texts.size() == 5)
        item->applyDeviceSettings(m_texts);
}

OvCMD::RemoteCommandAttributes DeviceRefreshCore::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x05);
}

} // namespace CmdImpl::Media

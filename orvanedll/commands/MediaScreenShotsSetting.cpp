#include "commands/MediaScreenShotsSetting.h"

#include "media/OvScreenShotMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<ScreenShotsSetting> screenShotsSettingRegistration(ScreenShotsSetting::typeId);
}

ScreenShotsSetting::ScreenShotsSetting(const QString &itemGuid, const st_ScreenShotMediaStru &record)
    : m_record(record), m_itemGuid(itemGuid)
{
    argWriter().record(m_record).text(m_itemGuid);
}

ScreenShotsSetting::ScreenShotsSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_record = reader.record(m_record);
    m_itemGuid = reader.text();
    takeReadResult(reader);
}

void ScreenShotsSetting::redo()
{
    auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvScreenShotMediaItem>(m_itemGuid);
    if (item)
        item->applySettings(m_record);
}

} // namespace CmdImpl::Media

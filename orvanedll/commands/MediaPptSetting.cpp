#include "commands/MediaPptSetting.h"

#include "media/OvPowerPointMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<PptSetting> pptSettingRegistration(PptSetting::typeId);
}

PptSetting::PptSetting(OvPowerPointMediaItem *item, bool autoPlay, int intervalMs, int mode, const QSize &resolution)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_autoPlay(autoPlay), m_intervalMs(OvOfficeMedia::pageTurnIntervalMs(intervalMs)), m_mode(mode), m_resolution(resolution)
{
    argWriter().guid(m_itemGuid).boolean(m_autoPlay).integer(m_intervalMs).integer(m_mode).value(m_resolution);
    addPointerPrecondition(m_itemGuid, &PptSetting::m_item);
}

PptSetting::PptSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_autoPlay = reader.boolean();
    m_intervalMs = reader.integer();
    m_mode = reader.integer();
    m_resolution = reader.value().toSize();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &PptSetting::m_item);
    if (m_intervalMs < OvOfficeMedia::shortestPageTurnMs)
        refuseRead(QStringLiteral("a page-turn interval of %1 ms").arg(m_intervalMs));
}

void PptSetting::redo()
{
    if (m_item)
        m_item->applySettings(m_autoPlay, m_intervalMs, m_mode, m_resolution);
}

} // namespace CmdImpl::Media

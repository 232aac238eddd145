#include "commands/MediaWordSetting.h"

#include "media/OvWordImageMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<WordSetting> wordSettingRegistration(WordSetting::typeId);
}

WordSetting::WordSetting(OvWordImageMediaItem *item, bool autoPlay, int intervalMs, bool inverted)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_autoPlay(autoPlay), m_intervalMs(OvOfficeMedia::pageTurnIntervalMs(intervalMs)), m_inverted(inverted)
{
    argWriter().guid(m_itemGuid).boolean(m_autoPlay).integer(m_intervalMs).boolean(m_inverted);
    addPointerPrecondition(m_itemGuid, &WordSetting::m_item);
}

WordSetting::WordSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_autoPlay = reader.boolean();
    m_intervalMs = reader.integer();
    m_inverted = reader.boolean();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &WordSetting::m_item);
    if (m_intervalMs < OvOfficeMedia::shortestPageTurnMs)
        refuseRead(QStringLiteral("a page-turn interval of %1 ms").arg(m_intervalMs));
}

void WordSetting::redo()
{
    if (m_item)
        m_item->applySettings(m_autoPlay, m_intervalMs, m_inverted);
}

} // namespace CmdImpl::Media

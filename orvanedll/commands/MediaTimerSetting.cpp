#include "commands/MediaTimerSetting.h"

#include "media/OvCountDownMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<TimerSetting> timerSettingRegistration(TimerSetting::typeId);
}

TimerSetting::TimerSetting(OvCountDownMediaItem *item, const st_CountDownMediaStru &record, const QString &formerId)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_record(record), m_formerId(formerId)
{
    // The name the page gave travels beside the record, whose pack leaves it
    // out: without it a peer would name the timer by the record's default.
    argWriter().guid(m_itemGuid).record(m_record).text(m_formerId).text(m_record.requestedName);
    addPointerPrecondition(m_itemGuid, &TimerSetting::m_item);
}

TimerSetting::TimerSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_record = reader.record(m_record);
    m_formerId = reader.text();
    // A peer of an earlier build sends no name: the timer keeps its own.
    m_record.requestedName = reader.hasNext() ? reader.text() : QString();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &TimerSetting::m_item);
}

void TimerSetting::redo()
{
    if (m_item)
        m_item->applyTimerInfo(m_record);
}

} // namespace CmdImpl::Media

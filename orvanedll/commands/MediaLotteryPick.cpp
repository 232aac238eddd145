#include "commands/MediaLotteryPick.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotteryPick> lotteryPickRegistration(LotteryPick::typeId);
}

LotteryPick::LotteryPick(OvLotteryMediaItem *item, bool start)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_start(start)
{
    argWriter().guid(m_itemGuid).boolean(m_start);
    addPointerPrecondition(m_itemGuid, &LotteryPick::m_item);
}

LotteryPick::LotteryPick(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_start = reader.boolean();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &LotteryPick::m_item);
}

void LotteryPick::redo()
{
    if (m_item)
        m_item->startOrStop(m_start, isLocalExecution());
}

} // namespace CmdImpl::Media

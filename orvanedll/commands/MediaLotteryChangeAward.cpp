#include "commands/MediaLotteryChangeAward.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotteryChangeAward> lotteryChangeAwardRegistration(LotteryChangeAward::typeId);
}

LotteryChangeAward::LotteryChangeAward(OvLotteryMediaItem *item, const QString &award)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_award(award)
{
    argWriter().guid(m_itemGuid).text(m_award);
    addPointerPrecondition(m_itemGuid, &LotteryChangeAward::m_item);
}

LotteryChangeAward::LotteryChangeAward(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_award = reader.text();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &LotteryChangeAward::m_item);
}

void LotteryChangeAward::redo()
{
    if (m_item)
        m_item->changePrize(m_award);
}

} // namespace CmdImpl::Media

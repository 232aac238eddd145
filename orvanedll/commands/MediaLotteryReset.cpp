#include "commands/MediaLotteryReset.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotteryReset> lotteryResetRegistration(LotteryReset::typeId);
}

LotteryReset::LotteryReset(OvLotteryMediaItem *item) : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item)
{
    argWriter().guid(m_itemGuid);
    addPointerPrecondition(m_itemGuid, &LotteryReset::m_item);
}

LotteryReset::LotteryReset(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &LotteryReset::m_item);
}

void LotteryReset::redo()
{
    if (m_item)
        m_item->resetDraw();
}

} // namespace CmdImpl::Media

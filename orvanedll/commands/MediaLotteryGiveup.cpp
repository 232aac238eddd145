#include "commands/MediaLotteryGiveup.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotteryGiveup> lotteryGiveupRegistration(LotteryGiveup::typeId);
}

LotteryGiveup::LotteryGiveup(OvLotteryMediaItem *item, const QString &name)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_name(name)
{
    argWriter().guid(m_itemGuid).text(m_name);
    addPointerPrecondition(m_itemGuid, &LotteryGiveup::m_item);
}

LotteryGiveup::LotteryGiveup(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_name = reader.text();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &LotteryGiveup::m_item);
}

void LotteryGiveup::redo()
{
    if (m_item)
        m_item->giveUp(m_name);
}

} // namespace CmdImpl::Media

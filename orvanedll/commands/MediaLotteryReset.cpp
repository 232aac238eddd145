#include "commands/MediaLotteryReset.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotteryReset> lotteryResetRegistration(LotteryReset::typeId);

QStringList freshOrder(OvLotteryMediaItem *item)
{
    return item ? QStringList(OvLotteryMediaItem::shuffledPool(item->setting(false)).toList()) : QStringList();
}
} // namespace

LotteryReset::LotteryReset(OvLotteryMediaItem *item) : LotteryReset(item, freshOrder(item)) {}

LotteryReset::LotteryReset(OvLotteryMediaItem *item, const QStringList &poolOrder)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_poolOrder(poolOrder)
{
    argWriter().guid(m_itemGuid).textList(m_poolOrder);
    addPointerPrecondition(m_itemGuid, &LotteryReset::m_item);
}

LotteryReset::LotteryReset(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_poolOrder = reader.textList();
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &LotteryReset::m_item);
}

void LotteryReset::redo()
{
    if (m_item)
        m_item->reset(m_poolOrder.toVector());
}

} // namespace CmdImpl::Media

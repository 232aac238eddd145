#include "commands/MediaModifyRovivizeRore.h"

#include "media/OvColofulWordMediaItem.h"
#include "msgbus/OvMsgEngine.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<ModifyRovivizeRore> modifyRovivizeRoreRegistration(ModifyRovivizeRore::typeId);
}

ModifyRovivizeRore::ModifyRovivizeRore(OvColofulWordMediaItem *item, const RovivizeRore::OvRovivizeRoreInfo &style)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_style(style)
{
    argWriter().guid(m_itemGuid).streamRecord(m_style);
    addPointerPrecondition(m_itemGuid, &ModifyRovivizeRore::m_item);
}

ModifyRovivizeRore::ModifyRovivizeRore(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    reader.streamRecord(m_style);
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &ModifyRovivizeRore::m_item);
}

void ModifyRovivizeRore::redo()
{
    if (!m_item)
        return;
    m_item->applyWordParams(m_style);
    OvMsgEngine::instance()->sendPointer(m_item, mediaItemChanged, static_cast<void *>(m_item), false);
}

} // namespace CmdImpl::Media

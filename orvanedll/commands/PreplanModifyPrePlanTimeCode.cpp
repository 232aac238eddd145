#include "commands/PreplanModifyPrePlanTimeCode.h"

#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<ModifyPrePlanTimeCode> modifyPrePlanTimeCodeRegistration(ModifyPrePlanTimeCode::typeId);
}

ModifyPrePlanTimeCode::ModifyPrePlanTimeCode(OvPrePlanMediaItem *prePlan, bool send, qint64 offset, bool loop,
                                             qint64 loopPeriod)
    : m_prePlan(prePlan), m_send(send), m_offset(offset), m_loop(loop), m_loopPeriod(loopPeriod)
{
    const QString guid = OvContentArgWriter::guidOf(prePlan);
    argWriter().guid(guid).boolean(m_send).int64(m_offset).boolean(m_loop).int64(m_loopPeriod);
    addPointerPrecondition(guid, &ModifyPrePlanTimeCode::m_prePlan);
}

ModifyPrePlanTimeCode::ModifyPrePlanTimeCode(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    m_send = reader.boolean();
    m_offset = reader.int64();
    m_loop = reader.boolean();
    m_loopPeriod = reader.int64();
    takeReadResult(reader);
    addPointerPrecondition(guid, &ModifyPrePlanTimeCode::m_prePlan);
}

void ModifyPrePlanTimeCode::redo()
{
    if (!m_prePlan)
        return;
    m_prePlan->setTimeCodeSend(m_send, m_offset);
    m_prePlan->setTimeCodeLoop(m_loop, m_loopPeriod);
    OvMsgEngine::instance()->sendPointer(m_prePlan, OvPrePlanMediaItem::filesReplacedMessage,
                                         static_cast<void *>(m_prePlan), false);
}

} // namespace CmdImpl::Preplan

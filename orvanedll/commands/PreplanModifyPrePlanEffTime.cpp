#include "commands/PreplanModifyPrePlanEffTime.h"

#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<ModifyPrePlanEffTime> modifyPrePlanEffTimeRegistration(ModifyPrePlanEffTime::typeId);
}

ModifyPrePlanEffTime::ModifyPrePlanEffTime(const QString &prePlanGuid, int inMs, int outMs)
    : m_prePlanGuid(prePlanGuid), m_in(inMs), m_out(outMs)
{
    argWriter().text(m_prePlanGuid).int64(m_in).int64(m_out);
}

ModifyPrePlanEffTime::ModifyPrePlanEffTime(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_prePlanGuid = reader.text();
    m_in = reader.int64();
    m_out = reader.int64();
    takeReadResult(reader);
}

void ModifyPrePlanEffTime::redo()
{
    auto *prePlan = m_prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(m_prePlanGuid);
    if (!prePlan)
        return;
    prePlan->setInDuration(int(m_in));
    prePlan->setOutDuration(int(m_out));
    OvMsgEngine::instance()->sendPointer(prePlan, OvPrePlanMediaItem::filesReplacedMessage,
                                         static_cast<void *>(prePlan), false);
    for (OvPrePlanMediaItem *copy : prePlan->subPrePlans()) {
        copy->setInDuration(int(m_in));
        copy->setOutDuration(int(m_out));
    }
}

} // namespace CmdImpl::Preplan

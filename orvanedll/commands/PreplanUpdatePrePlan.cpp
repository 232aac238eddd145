#include "commands/PreplanUpdatePrePlan.h"

#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<UpdatePrePlan> updatePrePlanRegistration(UpdatePrePlan::typeId);
}

UpdatePrePlan::UpdatePrePlan(const QString &prePlanGuid, int createType, const OvDataPack &programs)
    : m_prePlanGuid(prePlanGuid), m_createType(createType), m_programs(programs.clone())
{
    argWriter().text(m_prePlanGuid).integer(m_createType);
    args().appendChild(m_programs);
}

UpdatePrePlan::UpdatePrePlan(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_prePlanGuid = reader.text();
    m_createType = reader.integer();
    takeReadResult(reader);
    if (pack.childCount() > 0)
        m_programs = pack.firstChild();
}

bool UpdatePrePlan::canExecute()
{
    return !m_programs.isEmpty() && OvContentCommand::canExecute();
}

void UpdatePrePlan::redo()
{
    m_updated = false;
    auto *prePlan = m_prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(m_prePlanGuid);
    if (!prePlan)
        return;
    // A copy: undoing or running the command again starts from the same pack.
    prePlan->setPack(m_programs.clone(), true);
    prePlan->setCreateType(m_createType);
    m_updated = true;
    OvMsgEngine::instance()->sendPointer(prePlan, OvPrePlanMediaItem::filesReplacedMessage,
                                         static_cast<void *>(prePlan), false);
}

void UpdatePrePlan::undo()
{
    qCDebug(lcOrvane) << "?undo@UpdatePrePlan@Preplan@CmdImpl@@UEAAXXZ";
}

} // namespace CmdImpl::Preplan

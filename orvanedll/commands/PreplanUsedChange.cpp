#include "commands/PreplanUsedChange.h"

#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<PreplanUsedChange> usedChangeRegistration(PreplanUsedChange::typeId);
}

PreplanUsedChange::PreplanUsedChange(OvPrePlanMediaItem *prePlan) : m_prePlan(prePlan)
{
    const QString guid = OvContentArgWriter::guidOf(prePlan);
    argWriter().guid(guid);
    addPointerPrecondition(guid, &PreplanUsedChange::m_prePlan);
}

PreplanUsedChange::PreplanUsedChange(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(guid, &PreplanUsedChange::m_prePlan);
}

void PreplanUsedChange::redo()
{
    if (m_prePlan)
        m_prePlan->setUsed(!m_prePlan->isUsed());
}

} // namespace CmdImpl::Preplan

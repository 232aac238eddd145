#include "commands/PreplanBindMainKV.h"

#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<BindMainKV> bindMainKvRegistration(BindMainKV::typeId);
}

BindMainKV::BindMainKV(OvPrePlanMediaItem *prePlan, const QString &sequence) : m_prePlan(prePlan), m_sequence(sequence)
{
    const QString guid = OvContentArgWriter::guidOf(prePlan);
    argWriter().guid(guid).text(m_sequence);
    addPointerPrecondition(guid, &BindMainKV::m_prePlan);
}

BindMainKV::BindMainKV(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    m_sequence = reader.text();
    takeReadResult(reader);
    addPointerPrecondition(guid, &BindMainKV::m_prePlan);
}

void BindMainKV::redo()
{
    m_bound = m_prePlan && m_prePlan->bindShortcut(m_sequence, isLocalExecution() && !fromPeer());
}

void BindMainKV::undo()
{
    qCDebug(lcOrvane) << "?undo@BindMainKV@Preplan@CmdImpl@@UEAAXXZ";
}

} // namespace CmdImpl::Preplan

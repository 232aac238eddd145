#include "commands/CanvasPreeditOutputBegin.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "commands/OvStageGuidMap.h"

#include "library/OvPrePlanMediaItem.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Canvas {

namespace {
const OvCMD::CommandRegistration<PreeditOutputBegin> beginRegistration(PreeditOutputBeginId);
constexpr int stationsRebuilding = GlobalCtrl::SlaveRole | GlobalCtrl::DisplayRole;
} // namespace

QMap<QString, QString> PreeditOutputBegin::idMapOf(const QStringList &offeredIds)
{
    QMap<QString, QString> map;
    OvStageGuidMap::collectPreeditGuidMap(offeredIds, map);
    return map;
}

PreeditOutputBegin::PreeditOutputBegin(const QStringList &offeredIds)
    : m_idMap(idMapOf(offeredIds)), m_offered(offeredIds)
{
    OvContentArgWriter(args()).map(m_idMap).textScalarList(offeredIds);
}

PreeditOutputBegin::PreeditOutputBegin(const OvDataPack &pack) : GlobalCtrlCommand(pack, 2)
{
    OvContentArgReader reader(pack);
    m_idMap = reader.textMap(mostEntries);
    m_offered = reader.textScalarList(mostEntries);
    m_valid = reader.isWhole();
}

bool PreeditOutputBegin::canExecute()
{
    if (!m_valid) {
        qCWarning(lcOrvane).noquote() << "PreeditOutputBegin from" << originText() << "refused: malformed map or list";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

void PreeditOutputBegin::redo()
{
    const int role = settings()->getConfigInt(QStringLiteral("OrvaneDeviceRole"));
    if (!isLocalExecution() && !m_rebuiltHere && (role & stationsRebuilding)) {
        sendMessageNow(OutputSwitchBegins, static_cast<void *>(nullptr));
        auto local = std::make_shared<PreeditOutputBegin>(m_offered);
        local->m_rebuiltHere = true;
        OvCMD::executeCommand(local);
        return;
    }
    m_result = OvProgramManager::instance()->outputPreedit(m_idMap);
}

} // namespace CmdImpl::Canvas

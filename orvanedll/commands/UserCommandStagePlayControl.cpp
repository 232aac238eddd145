#include "commands/UserCommandStagePlayControl.h"

#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlStop.h"
#include "commands/OvLockStepTime.h"

#include "network/OvNetPointer.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvRequestWaits.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace CmdImpl::UserCommand {

namespace {
const OvCMD::CommandRegistration<StagePlayControl> stagePlayControlRegistration(StagePlayControlId);
} // namespace

const char *const StagePlayControl::lockStepName = "?redo@StagePlayControl@UserCommand@CmdImpl@@UEAAXXZ";

StagePlayControl::StagePlayControl(const QStringList &stageGuids, int operation, bool renewPreeditCores)
    : m_stages(stageGuids), m_operation(operation), m_renewCores(renewPreeditCores)
{
    setTextListArg(0, m_stages);
    setArg(1, m_operation);
    setArg(2, m_renewCores);
}

StagePlayControl::StagePlayControl(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1)
{
    bool whole = false;
    m_stages = textListArg(0, mostStages, &whole);
    if (!whole)
        qCWarning(lcOrvane) << "Stage play control from" << originText() << "names its stages unreadably";
    m_operation = pack.contains(argKey(1)) ? arg(1).toInt() : Play;
    m_renewCores = arg(2).toBool();
}

namespace {
// The programs or stages of the GUIDs that are still there: the waits for
// the loaded programs and for the agreed start turn the event loop, and a
// program can be cut away or a project closed meanwhile.
template <class T>
QList<T *> stillThere(const QStringList &guids)
{
    QList<T *> found;
    for (const QString &guid : guids)
        if (auto *object = guid.isEmpty() ? nullptr : OvSafeObject::castGet<T>(guid))
            found << object;
    return found;
}
} // namespace

void StagePlayControl::redo()
{
    OvNetPointer pointer(QString::fromLatin1(lockStepName));
    QStringList programGuids;
    for (OvStageItem *stage : stillThere<OvStageItem>(m_stages))
        for (OvProgramItem *program : stage->programsInStage())
            if (program && OvSafeObjectRegistry::instance()->isAlive(program))
                programGuids << program->guid();
    OvRequestWaits::invokeLocalRequest(ProgramsLoadedRequest, programGuids, loadedWaitMs);
    pointer.syncAndWait(8000, Loaded);

    for (OvProgramItem *program : stillThere<OvProgramItem>(programGuids))
        program->setOpFlag(m_operation);
    if (m_renewCores)
        if (OvProgramManager *manager = OvProgramManager::existing())
            manager->preeditReplaceAllFileCore();
    for (OvProgramItem *program : stillThere<OvProgramItem>(programGuids))
        program->setOpFlag(0);

    const qint64 start = OvLockStepTime::agree(pointer, StartAgreed, 8000);
    pointer.updateProgress(Started);
    for (OvStageItem *stage : stillThere<OvStageItem>(m_stages)) {
        OvCMD::CommandPtr command;
        const QString guid = stage->guid();
        if (m_operation == Play || m_operation == Pause)
            command = std::make_shared<GlobalCtrl::PlayPause>(guid, m_operation == Play, start);
        else if (m_operation == Stop)
            command = std::make_shared<GlobalCtrl::Stop>(guid, start);
        if (!command)
            continue;
        command->setSyncFlags(0);
        OvCMD::executeCommand(command);
    }
}

} // namespace CmdImpl::UserCommand

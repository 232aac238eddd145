#include "commands/UserCommandPreeditOutput.h"

#include "commands/CanvasPreeditOutputEnd.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "commands/OvGuidMapBytes.h"
#include "commands/OvLockStepTime.h"
#include "commands/OvStageGuidMap.h"

#include "library/OvPrePlanMediaItem.h"
#include "network/OvNetPointer.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStationWaits.h"
#include "programs/W6ProgramItem.h"
#include "shell/OvRequestWaits.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

#include <QThread>

namespace CmdImpl::UserCommand {

namespace {

const OvCMD::CommandRegistration<PreeditOutput> preeditOutputRegistration(PreeditOutputId);
constexpr int clearProgramId = 405;


OvPrePlanMediaItem *sourceOf(const OvProgramItem *program)
{
    const QString source = program ? program->getProgramInfo().from : QString();
    return source.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(source);
}

} // namespace

const char *const PreeditOutput::lockStepName = "?redo@PreeditOutput@UserCommand@CmdImpl@@UEAAXXZ";

PreeditOutput::PreeditOutput(const QStringList &newGuids, const QMap<QString, QString> &guidMap, bool play)
    : m_newGuids(newGuids), m_map(guidMap), m_play(play)
{
    writeArguments();
}

PreeditOutput::PreeditOutput(const OvDataPack &pack) : GlobalCtrlCommand(pack, 3)
{
    OvContentArgReader reader(pack);
    m_newGuids = reader.textScalarList(mostListEntries);
    m_map = reader.textMap(mostListEntries);
    m_play = reader.boolean(true);
    m_fadeIn = reader.int64();
    m_fadeOut = reader.int64();
    m_valid = reader.isWhole();
}

void PreeditOutput::writeArguments()
{
    OvContentArgWriter(args()).textScalarList(m_newGuids).map(m_map).boolean(m_play).int64(m_fadeIn).int64(m_fadeOut);
}

bool PreeditOutput::canExecute()
{
    if (!m_valid) {
        qCWarning(lcOrvane).noquote() << "PreeditOutput from" << originText() << "refused: malformed list or map";
        return false;
    }
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    if (commands->isLocalExecution()) {
        const OvProgramManager *programs = OvProgramManager::instance();
        const QList<OvProgramItem *> preedit = programs->preeditStagePrograms();
        const QList<OvProgramItem *> real = programs->realStagePrograms();
        const OvPrePlanMediaItem *incoming = preedit.isEmpty() ? nullptr : sourceOf(preedit.first());
        const OvPrePlanMediaItem *outgoing = real.isEmpty() ? nullptr : sourceOf(real.first());
        m_fadeIn = incoming ? incoming->inDuration() : 0;
        m_fadeOut = outgoing ? outgoing->outDuration() : 0;
        OvDataPack pack = args();
        pack.setValue(argKey(3), qlonglong(m_fadeIn));
        pack.setValue(argKey(4), qlonglong(m_fadeOut));
    }
    return OvStationWaits::answersHere(SwitchIdleRequest, {}) && GlobalCtrlCommand::canExecute();
}

void PreeditOutput::leaveBlack()
{
    OvConfiger *store = settings();
    if (!store->getConfigBool(QStringLiteral("RT_BlackOutput")))
        return;
    QStringList cleared;
    for (OvProgramItem *program : OvProgramManager::instance()->realStagePrograms()) {
        if (auto *w6 = dynamic_cast<W6ProgramItem *>(program))
            w6->setW6Sync(false);
        if (OvPrePlanMediaItem *source = sourceOf(program))
            source->refreshPackedFiles();
        cleared << program->guid();
    }
    if (OvCMD::CommandPtr clear = OvCMD::createCommand(clearProgramId, OvContentArgWriter().textScalarList(cleared).integer(0).pack())) {
        clear->setSyncFlags(0);
        OvCMD::executeCommand(clear);
    } else {
        qCWarning(lcOrvane) << "Leaving black before the pre-edit output needs command" << clearProgramId
                            << ", whose family this build does not have";
    }
    store->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    sendMessageNow(GlobalCtrl::BlackSwitchBeginMessage, false);
    sendMessageNow(GlobalCtrl::BlackSwitchEndMessage, false);
}

void PreeditOutput::redo()
{
    OvNetPointer pointer(QString::fromLatin1(lockStepName));
    if (!OvStationWaits::answersHere(SwitchIdleRequest, {}))
        return;
    leaveBlack();
    OvProgramManager *programs = OvProgramManager::instance();
    const int preeditCount = programs->preeditStagePrograms().size();
    while (m_newGuids.size() < preeditCount)
        m_newGuids << createGuid();
    sendMessageNow(OutputSwitchBeginMessage, static_cast<void *>(nullptr));
    OvStageGuidMap::collectPreeditGuidMap(m_newGuids, m_map);
    m_map = OvGuidMapBytes::agree(pointer, MapAgreed, 8000, m_map);

    const QStringList made = programs->outputPreedit(m_map);
    pointer.syncAndWait(10000, Staged);
    QThread::msleep(10);

    QStringList sources;
    for (const QString &guid : made)
        if (const OvPrePlanMediaItem *source = sourceOf(OvSafeObject::castGet<OvProgramItem>(guid)))
            if (!sources.contains(source->safeId()))
                sources << source->safeId();
    if (!sources.isEmpty())
        OvRequestWaits::invokeLocalRequest(PreplansLoadedRequest, sources, loadedWaitMs);
    const qint64 start = OvLockStepTime::agree(pointer, StartAgreed, 5000);
    OvCMD::executeCommand(std::make_shared<Canvas::PreeditOutputEnd>(start, m_fadeIn, m_fadeOut, m_play));
}

} // namespace CmdImpl::UserCommand

#include "commands/UserCommandBatchProducedPreplans.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "commands/OvLockStepTime.h"
#include "commands/ProgramFileAdd.h"
#include "commands/ProgramFileClone.h"
#include "commands/UserCommandReplaceFileW.h"

#include "displays/OvMonitorItem.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "network/OvNetPointer.h"
#include "programs/OvProgFileCoreReplacer.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvRequestWaits.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace CmdImpl::UserCommand {

namespace {

const OvCMD::CommandRegistration<BatchProducedPreplans> batchRegistration(BatchProducedPreplansId);

constexpr int stoppedPlayState = 3;
// Group type flags: the group keeps pre-plans, or programs.
constexpr int prePlanGroupFlag = 8;
constexpr int programGroupFlag = 0x100;

template <class Item>
Item *liveItem(const QString &guid)
{
    auto *item = guid.isEmpty() ? nullptr : OvSafeObject::castGet<Item>(guid);
    return item && OvSafeObjectRegistry::instance()->isAlive(item) ? item : nullptr;
}

OvStageItem *currentStage()
{
    return OvStageManager::instance()->currentStage();
}

OvProgramItem *currentProgram()
{
    OvProgramManager *programs = OvProgramManager::existing();
    return programs ? programs->currentCanvasProgram() : nullptr;
}

bool coreRuns(const OvProgramItem &program)
{
    const int state = program.getCoreState();
    return state == OvProgramItem::CorePaused || state == OvProgramItem::CorePlaying
           || state == OvProgramItem::CoreStopped;
}

bool executeNested(const OvCMD::CommandPtr &command)
{
    command->setSyncFlags(0);
    return OvCMD::executeCommand(command).executed;
}

QString takeFirst(QStringList &list)
{
    return list.isEmpty() ? QString() : list.takeFirst();
}

} // namespace

const char *const BatchProducedPreplans::lockStepName = "?redo@BatchProducedPreplans@UserCommand@CmdImpl@@UEAAXXZ";

BatchProducedPreplans::BatchProducedPreplans(const QStringList &prePlanGuids, const QStringList &mediaGuids,
                                             const QString &sourceGuid, const QString &groupGuid)
    : m_media(mediaGuids), m_source(sourceGuid), m_prePlans(prePlanGuids), m_group(groupGuid)
{
    for (int index = 0; index < m_media.size(); ++index)
        m_fileGuids << createGuid();
    OvContentArgWriter(args()).textScalarList(m_fileGuids).textScalarList(m_media).text(m_source).textScalarList(
        m_prePlans).text(m_group);
}

BatchProducedPreplans::BatchProducedPreplans(const OvDataPack &pack) : GlobalCtrlCommand(pack, 5)
{
    OvContentArgReader reader(pack);
    m_fileGuids = reader.textScalarList(mostMedia);
    m_media = reader.textScalarList(mostMedia);
    m_source = reader.text();
    m_prePlans = reader.textScalarList(mostMedia);
    m_group = reader.text();
    m_valid = reader.isWhole();
}

bool BatchProducedPreplans::canExecute()
{
    if (!m_valid) {
        qCWarning(lcOrvane).noquote() << "BatchProducedPreplans from" << originText() << "refused: malformed lists";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

QString BatchProducedPreplans::prePlanNameFor(const OvMediaItemBase &media, int dataType)
{
    const QString name = media.name();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    if (OvMediaManager *manager = OvMediaManager::instance())
        for (OvMediaItemBase *item : manager->mediaItemsOfType(MT_PrePlan))
            if (item->name() == stem)
                return OvPrePlanMediaItem::makePrePlanName(dataType, false, QString());
    return stem;
}

int BatchProducedPreplans::dataTypeOf(const OvMediaGroup &group)
{
    if (group.groupType() & prePlanGroupFlag)
        return PPDT_PrePlan;
    return (group.groupType() & programGroupFlag) ? PPDT_Program : PPDT_SubProgram;
}

void BatchProducedPreplans::pauseCurrentProgram(OvNetPointer &pointer)
{
    OvProgramItem *program = currentProgram();
    if (!program || !coreRuns(*program))
        return;
    const OvStageItem *preedit = OvStageManager::instance()->stage(GlobalCtrl::PreeditStageGuid);
    if (OvProgramItem *edited = preedit ? preedit->currentProgram() : nullptr)
        OvProgFileCoreReplacer::batchPackReplace(edited);
    const qint64 time = OvLockStepTime::agree(pointer, PauseAgreed, 2000);
    pointer.updateProgress(Paused);
    if (OvStageItem *stage = currentStage())
        executeNested(std::make_shared<GlobalCtrl::PlayPause>(stage->guid(), false, time));
}

OvProgramFileItem *BatchProducedPreplans::placeOnOutput(const OvMonitorItem &output, OvMediaItemBase *media,
                                                        const QString &newGuid)
{
    OvProgramItem *program = currentProgram();
    OvProgramLayerItem *layer = program ? program->getCurrentLayer() : nullptr;
    OvRenderRectBase *shown = output.getRenderRectAt(0);
    if (!layer || !shown)
        return nullptr;
    const PointRect corners = shown->dstRect();
    const OvProgramFileItem *showing = program->getOneFile([media](OvProgramFileItem *file) {
        return file->mediaItem() == media && file->playState() != stoppedPlayState;
    });
    if (showing)
        executeNested(std::make_shared<ProgramFile::Clone>(newGuid, showing->guid(), media->safeId(), corners,
                                                           true, layer->guid(), QStringLiteral("invalid")));
    else
        executeNested(std::make_shared<ProgramFile::Add>(newGuid, media->safeId(), layer->guid(), corners, 0, false));
    return liveItem<OvProgramFileItem>(newGuid);
}

OvProgramFileItem *BatchProducedPreplans::putInPlace(OvMediaItemBase *media, const QString &newGuid)
{
    if (liveItem<OvProgramFileItem>(m_source)) {
        executeNested(std::make_shared<ReplaceFileW>(QStringList{m_source}, media->safeId(),
                                                     QMap<QString, QString>{{m_source, newGuid}}, false, false, true));
    } else if (const auto *output = liveItem<OvMonitorItem>(m_source)) {
        const OvMediaManager *manager = OvMediaManager::instance();
        if (manager && (manager->typeTraits(media->mediaType()) & placesOnOutputTrait))
            placeOnOutput(*output, media, newGuid);
    }
    return newGuid.isEmpty() ? nullptr : liveItem<OvProgramFileItem>(newGuid);
}

void BatchProducedPreplans::savePreplan(const OvMediaItemBase &media, OvMediaGroup *group)
{
    const QString guid = takeFirst(m_prePlans);
    const int dataType = dataTypeOf(*group);
    // Made inside this command, the pre-plan takes the stage's picture before
    // the next step changes the stage, while the window's event loop turns.
    if (!OvPrePlanMediaItem::makeFromStage(currentStage(), prePlanNameFor(media, dataType), group, dataType, 0, 0,
                                           guid.isEmpty() ? createGuid() : guid))
        qCWarning(lcOrvane).noquote() << "Batch production: no pre-plan saved for" << media.name();
}

void BatchProducedPreplans::redo()
{
    OvNetPointer pointer(QString::fromLatin1(lockStepName));
    const bool sourceKnown = liveItem<OvProgramFileItem>(m_source) || liveItem<OvMonitorItem>(m_source);
    auto *group = liveItem<OvMediaGroup>(m_group);
    if (!sourceKnown || !group)
        return;
    postMessage(BatchBeginsMessage, group);
    pauseCurrentProgram(pointer);

    pointer.updateProgress(Waiting);
    if (OvProgramItem *program = currentProgram())
        OvRequestWaits::invokeLocalRequest(ProgramsNotPlayingRequest, {program->guid()}, stoppedWaitMs);
    pointer.syncAndWait(5000, Stopped);

    const bool issuedHere = isLocalExecution() && !fromPeer();
    for (const QString &mediaGuid : qAsConst(m_media)) {
        OvMediaItemBase *media = liveItem<OvMediaItemBase>(mediaGuid);
        if (!media)
            continue;
        const QString newGuid = takeFirst(m_fileGuids);
        OvProgramFileItem *made = putInPlace(media, newGuid);
        if (!made) {
            qCInfo(lcOrvane).noquote() << "Batch production stopped: nothing was made of" << media->name();
            break;
        }
        m_source = made->guid();
        if (issuedHere && liveItem<OvMediaGroup>(m_group))
            savePreplan(*media, group);
    }
    postMessage(BatchEndsMessage);
}

} // namespace CmdImpl::UserCommand

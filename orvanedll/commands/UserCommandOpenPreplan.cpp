#include "commands/UserCommandOpenPreplan.h"

#include "commands/CanvasClearStage.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "commands/OvGuidMapBytes.h"
#include "commands/OvLockStepTime.h"

#include "library/OvPrePlanIds.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "network/OvNetPointer.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvSwitchDetector.h"
#include "project/OvProjectManager.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvRequestWaits.h"
#include "shell/OvUnavailableNotice.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "singleton/Instance.h"

#include <QCoreApplication>

#include <functional>

namespace CmdImpl::UserCommand {

namespace {

const OvCMD::CommandRegistration<OpenPreplan> openPreplanRegistration(OpenPreplanId);

const QString nullGuid = QStringLiteral("{nullptr_guid}");
constexpr int preplanLibraryGroupType = 8;
constexpr int slaveRole = 8;
constexpr int outgoingSwitchFlag = 2;
// The keys 0 to 6 are always written; 7 (open mode) only by newer senders.
constexpr int requiredArguments = 7;

OvPrePlanMediaItem *prePlanItem(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}

OvPrePlanMediaItem *sourcePreplanOf(const OvProgramItem *program)
{
    return program ? prePlanItem(program->getProgramInfo().from) : nullptr;
}

bool localExecution()
{
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    return !commands || commands->isLocalExecution();
}

// The user's pre-plan behind a working copy: the first of its clone chain.
OvPrePlanMediaItem *userPreplan(OvPrePlanMediaItem *prePlan)
{
    if (prePlan && prePlan->isInHiddenGroup())
        return prePlan->cloneSource(true);
    return prePlan;
}

// Depth first, each child before its own children.
QString findByName(const OvMediaGroup *group, const QString &name)
{
    for (OvMediaNode *child : group->children()) {
        if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(child); prePlan && prePlan->name() == name)
            return prePlan->safeId();
        if (auto *inner = dynamic_cast<OvMediaGroup *>(child)) {
            const QString found = findByName(inner, name);
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

// The content command of the id through the factory, run nested here; a
// build without that family says so once in the log and the status bar.
std::any runContentCommand(int typeId, const OvContentArgWriter &args, bool local, const char *step)
{
    OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args.pack());
    if (!command) {
        qCWarning(lcOrvane).noquote() << "Opening a pre-plan needs command" << typeId << "(" << step
                                      << "), whose family this build does not have";
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->sendMessage(OvShellMsg::StatusText,
                             QStringLiteral("%1: %2").arg(QString::fromLatin1(step), OvUnavailableNotice::text()), false);
        return {};
    }
    if (local)
        command->setSyncFlags(0);
    return OvCMD::executeCommand(command).result;
}

} // namespace

const char *const OpenPreplan::lockStepName = "?redo@OpenPreplan@UserCommand@CmdImpl@@UEAAXXZ";

OpenPreplan::OpenPreplan(const QString &prePlanGuid, const QString &newGuid, const QMap<QString, QString> &guidMap,
                         const QString &stageGuid, int openMode)
    : m_prePlan(prePlanGuid), m_newGuid(newGuid), m_map(guidMap), m_stage(stageGuid), m_openMode(openMode)
{
    if (openMode == 1) {
        m_play = true;
    } else if (openMode == 2) {
        const OvStageItem *stage = OvSafeObject::castGet<OvStageItem>(stageGuid);
        m_play = stage && stage->playState() == 0;
    } else {
        m_play = false;
    }
    const OvPrePlanMediaItem *shown = userPreplan(prePlanItem(prePlanGuid));
    const OvMediaNode *group = shown ? shown->parent() : nullptr;
    if (group && group->parent()) {
        m_groupIndex = group->indexInParent();
        m_name = shown->name();
        m_indexInGroup = shown->indexInParent();
    }
    writeArguments();
}

OpenPreplan::OpenPreplan(const OvDataPack &pack) : GlobalCtrlCommand(pack, requiredArguments)
{
    OvContentArgReader reader(pack);
    m_prePlan = reader.text();
    m_newGuid = reader.text();
    m_map = reader.textMap();
    m_stage = reader.text();
    m_name = reader.text();
    m_groupIndex = reader.integer();
    m_indexInGroup = reader.integer();
    m_openMode = reader.hasNext() ? reader.integer(1) : (reader.skip(), 1);
    m_play = reader.boolean(true);
    m_fadeIn = reader.int64();
    m_fadeOut = reader.int64();
    if (OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")) & slaveRole)
        m_prePlan = slaveCopyOf(m_prePlan, m_name, m_groupIndex, m_indexInGroup);
}

void OpenPreplan::writeArguments()
{
    OvContentArgWriter(args())
        .text(m_prePlan)
        .text(m_newGuid)
        .map(m_map)
        .text(m_stage)
        .text(m_name)
        .integer(m_groupIndex)
        .integer(m_indexInGroup)
        .integer(m_openMode)
        .boolean(m_play)
        .int64(m_fadeIn)
        .int64(m_fadeOut);
}

QString OpenPreplan::slaveCopyOf(const QString &prePlanGuid, const QString &name, int groupIndex, int indexInGroup)
{
    const OvMediaManager *media = OvMediaManager::isInstalled() ? OvMediaManager::instance() : nullptr;
    const OvMediaGroup *library = media ? media->groupOfType(preplanLibraryGroupType) : nullptr;
    if (!library)
        return prePlanGuid;
    const int mode = OvConfiger::instance()->getConfigInt(QStringLiteral("PrePlanSysnMode"));
    if (mode == 0) {
        const auto *group = dynamic_cast<const OvMediaGroup *>(library->childAt(groupIndex));
        if (groupIndex < 0 || !group)
            return prePlanGuid;
        const auto *prePlan = indexInGroup < 0 ? nullptr : dynamic_cast<const OvPrePlanMediaItem *>(group->childAt(indexInGroup));
        return prePlan ? prePlan->safeId() : nullGuid;
    }
    if (mode == 1) {
        const QString found = findByName(library, name);
        return found.isEmpty() ? nullGuid : found;
    }
    return prePlanGuid;
}

void OpenPreplan::collectPreplanGuidMap(const QString &prePlanGuid, QMap<QString, QString> &guidMap)
{
    if (const OvPrePlanMediaItem *prePlan = prePlanItem(prePlanGuid))
        OvPrePlanIds::collectGuidMap(prePlan->programPack(), guidMap);
}

bool OpenPreplan::canExecute()
{
    if (localExecution()) {
        OvStageItem *stage = m_stage.isEmpty() ? nullptr : OvStageManager::instance()->stage(m_stage);
        OvPrePlanMediaItem *prePlan = prePlanItem(m_prePlan);
        if (!stage || !prePlan) {
            qCInfo(lcOrvane).noquote() << "Opening pre-plan" << m_prePlan << "on" << m_stage
                                       << "refused: the pre-plan or the stage is not there";
            return false;
        }
        takeFades(stage, prePlan);
    }
    const OvSwitchDetector *detector = OvSwitchDetector::existing();
    if (detector && !detector->isIdle())
        return false;
    return GlobalCtrlCommand::canExecute();
}

void OpenPreplan::takeFades(OvStageItem *stage, OvPrePlanMediaItem *prePlan)
{
    m_fadeIn = 0;
    m_fadeOut = 0;
    const OvProjectManager *projects = Instance<OvProjectManager>::existing();
    if (projects && projects->isProjectOpen() && stage->isReal()) {
        m_fadeIn = m_fadeOut = prePlan->inDuration();
        for (const OvCanvasItem *canvas : stage->canvasInStage(false)) {
            const OvProgramItem *program = canvas ? canvas->program() : nullptr;
            if (!program || program->switchFlag() != outgoingSwitchFlag)
                continue;
            if (const OvPrePlanMediaItem *source = sourcePreplanOf(program))
                m_fadeOut = source->outDuration();
        }
    }
    OvDataPack pack = args();
    pack.setValue(argKey(9), qlonglong(m_fadeIn));
    pack.setValue(argKey(10), qlonglong(m_fadeOut));
}

void OpenPreplan::redo()
{
    m_result.clear();
    OvNetPointer pointer(QString::fromLatin1(lockStepName));
    pointer.updateProgress(Started);
    OvPrePlanMediaItem *prePlan = prePlanItem(m_prePlan);
    auto *stage = m_stage.isEmpty() ? nullptr : OvSafeObject::castGet<OvStageItem>(m_stage);
    const char *missing = !prePlan                                               ? "the pre-plan is not here"
                          : !stage                                               ? "the stage is not here"
                          : !OvSafeObjectRegistry::instance()->isAlive(prePlan) ? "the pre-plan is going"
                          : !prePlan->tryLockForWrite()                          ? "the pre-plan is in use"
                                                                                 : nullptr;
    if (missing) {
        notOpened(missing);
        return;
    }
    pointer.updateProgress(Found);
    leaveBlack(stage);
    prePlan->unlock();

    collectPreplanGuidMap(m_prePlan, m_map);
    const QMap<QString, QString> agreed = OvGuidMapBytes::agree(pointer, MapAgreed, MapMs, m_map);
    for (auto entry = agreed.cbegin(); entry != agreed.cend(); ++entry)
        m_map.insert(entry.key(), entry.value());
    pointer.updateProgress(MapTaken);

    prePlan = prePlanItem(m_prePlan);
    stage = OvSafeObject::castGet<OvStageItem>(m_stage);
    if (!prePlan || !stage) {
        qCInfo(lcOrvane).noquote() << "Opening pre-plan" << m_prePlan << "ended: it or its stage went meanwhile";
        GlobalCtrlCommand::sendMessageNow(PreplanSwitchEndMessage, static_cast<OvPrePlanMediaItem *>(nullptr));
        return;
    }
    if (m_stage == GlobalCtrl::PreeditStageGuid) {
        for (OvProgramItem *program : stage->programsInStage()) {
            program->setProgramVisible(false);
            program->clearContent(false, false);
        }
    }
    if (m_stage == GlobalCtrl::RealStageGuid)
        pauseOutgoing(pointer, prePlan);
    pointer.updateProgress(Opening);

    const OvPrePlanMediaItem *opened = openCopy();
    const QString openedGuid = opened ? opened->safeId() : QString();
    pointer.syncAndWait(OpenedMs, Opened);
    if (!openedGuid.isEmpty() && OvSafeObject::castGet<OvPrePlanMediaItem>(openedGuid)) {
        pushOut(pointer, openedGuid);
        return;
    }
    GlobalCtrlCommand::sendMessageNow(PreplanSwitchEndMessage, static_cast<OvPrePlanMediaItem *>(nullptr));
}

void OpenPreplan::notOpened(const char *why) const
{
    // The other stations go on without this one: the operator of this
    // station sees why its output kept what it showed.
    qCWarning(lcOrvane).noquote() << "Pre-plan" << m_prePlan << (m_name.isEmpty() ? QString() : "\"" + m_name + "\"")
                                  << "not opened on" << m_stage << (isReceived() ? "as its master asked" : "") << ":"
                                  << why;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::StatusText,
                         QCoreApplication::translate("OpenPreplan", "预案未打开: %1").arg(m_name.isEmpty() ? m_prePlan : m_name),
                         false);
}

void OpenPreplan::leaveBlack(OvStageItem *stage)
{
    OvConfiger *store = settings();
    if (!store->getConfigBool(QStringLiteral("RT_BlackOutput")) || !stage->isReal())
        return;
    auto clear = std::make_shared<Canvas::ClearStage>(m_stage, false);
    clear->setSyncFlags(0);
    OvCMD::executeCommand(clear);
    store->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    sendMessageNow(GlobalCtrl::BlackSwitchBeginMessage, false);
    sendMessageNow(GlobalCtrl::BlackSwitchEndMessage, false);
}

void OpenPreplan::pauseOutgoing(OvNetPointer &pointer, OvPrePlanMediaItem *prePlan)
{
    // Files whose media continue into the new content keep playing.
    QStringList continuing;
    const std::function<void(const OvDataPack &)> collect = [&](const OvDataPack &pack) {
        for (const OvDataPack &child : pack.children()) {
            if (child.name() == QLatin1String("file") && child.value(QStringLiteral("continueProgress")).toBool()) {
                const QString media = child.valueText(QStringLiteral("resourceid"), nullGuid);
                if (media != nullGuid && !continuing.contains(media))
                    continuing << media;
            }
            collect(child);
        }
    };
    collect(prePlan->programPack());
    const qint64 pauseTime = OvLockStepTime::agree(pointer, PauseAgreed, PauseMs);
    pointer.updateProgress(Paused);
    auto *stage = OvSafeObject::castGet<OvStageItem>(m_stage);
    if (!stage)
        return;
    for (OvProgramItem *program : stage->programsInStage()) {
        QList<OvRenderRectBase *> rects;
        for (OvProgramFileItem *file : program->getAllFiles()) {
            const OvMediaItemBase *media = file->mediaItem();
            if (media && continuing.contains(media->safeId()))
                continue;
            rects += file->getRenderRectList();
        }
        // Queued, not waited for: the core pauses them at the agreed frame
        // by itself, and the core calls of the opening that follow run after
        // it. Waiting held the opening (and the files it opens) for two
        // frames and more.
        program->pauseWithRender(true, rects, pauseTime);
    }
}

OvPrePlanMediaItem *OpenPreplan::openCopy()
{
    const std::any opened = runContentCommand(PreplanPreOpenId,
                                              OvContentArgWriter()
                                                  .text(m_prePlan)
                                                  .text(m_newGuid)
                                                  .map(m_map)
                                                  .text(m_stage)
                                                  .text(m_name)
                                                  .integer(m_groupIndex)
                                                  .integer(m_indexInGroup),
                                              false, "openPreplan");
    if (const auto *copy = std::any_cast<OvPrePlanMediaItem *>(&opened))
        return *copy;
    return nullptr;
}

void OpenPreplan::pushOut(OvNetPointer &pointer, const QString &openedGuid)
{
    OvRequestWaits::invokeLocalRequest(PreplansLoadedRequest, {openedGuid}, loadedWaitMs);
    const qint64 start = OvLockStepTime::agree(pointer, StartAgreed, StartMs);
    if (!OvSafeObject::castGet<OvPrePlanMediaItem>(openedGuid)) {
        GlobalCtrlCommand::sendMessageNow(PreplanSwitchEndMessage, static_cast<OvPrePlanMediaItem *>(nullptr));
        return;
    }
    runContentCommand(PreplanPushOutId,
                      OvContentArgWriter().text(openedGuid).boolean(m_play).int64(start).int64(m_fadeIn).int64(m_fadeOut),
                      true, "openPreplan");
    if (const auto *opened = OvSafeObject::castGet<OvPrePlanMediaItem>(openedGuid))
        m_result = opened->programs(false);
}

} // namespace CmdImpl::UserCommand

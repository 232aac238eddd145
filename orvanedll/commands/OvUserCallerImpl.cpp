#include "commands/OvUserCallerImpl.h"

#include "commands/CanvasClearStage.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/GlobalCtrlSetWorkMode.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"
#include "commands/MediaAddNetLiveStream.h"
#include "commands/MediaAddPlaylist.h"
#include "commands/MediaDeleteGroup.h"
#include "commands/MediaMoveMediaNodes.h"
#include "commands/MediaRemove.h"
#include "commands/MediaRename.h"
#include "commands/MediaReplaceMedia.h"
#include "commands/MediaRenameGroup.h"
#include "commands/MonitorAddMonitor.h"
#include "commands/MonitorAddScreen.h"
#include "commands/MonitorModify.h"
#include "commands/MonitorRemove.h"
#include "commands/MonitorSetAllEnabled.h"
#include "commands/MonitorSetBrightness.h"
#include "commands/MonitorSetContrast.h"
#include "commands/MonitorUpdateScreenLayer.h"
#include "commands/OvCommandTargets.h"
#include "commands/OvLockStepTime.h"
#include "commands/OvPasswordDetectionDlg.h"
#include "commands/OvContentArgWriter.h"
#include "commands/ProgramFileAdd.h"
#include "commands/ProgramFileBaseSetting.h"
#include "commands/ProgramFileChangeRenderRect.h"
#include "commands/ProgramFileDebug.h"
#include "commands/ProgramFileEnableEffect.h"
#include "commands/ProgramFileLock.h"
#include "commands/ProgramFileOfficeSetting.h"
#include "commands/ProgramFileSetRenderLevel.h"
#include "commands/ProgramFileClone.h"
#include "commands/ProgramFilePlayPause.h"
#include "commands/ProgramFileReload.h"
#include "commands/ProgramFileRemove.h"
#include "commands/ProgramFileSeek.h"
#include "commands/ProgramFileSetMute.h"
#include "commands/ProgramFileSetVolume.h"
#include "commands/OvStageGuidMap.h"
#include "commands/UserCommandBatchProducedPreplans.h"
#include "commands/UserCommandBlackSwitch.h"
#include "commands/UserCommandPreeditOutput.h"
#include "commands/UserCommandReplaceFileW.h"
#include "commands/UserCommandStagePlayControl.h"

#include "programs/OvProgramDebugItem.h"
#include "project/OvProjectOperations.h"
#include "programs/OvProgramFileItem.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvOfficeMedia.h"
#include "dialogs/OvTipDlg.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "commands/ProgramGroupSeek.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvShellMessageIds.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/st_MonitorInfoStru.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvMsgSignal.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "smalldialogs/OvLockPassword.h"

#include "interfaces/PlayerTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>

using namespace CmdImpl::GlobalCtrl;

namespace {

// Type ids of the commands the facade builds by id: the families that carry
// them register their builders, and a family that is not built answers none.
enum FacadeTypeId : int {
    PreplanSeekId = 326,
    ProgramPlayPause = 406, ProgramStop = 410,
    PreplanModifyAttr = 308, PreplanAddRemote = 303, BatchProducedPreplansId = 1107, CopyOutputToPreeditId = 1105,
    FileBaseSetting = 516, FileChangeRenderRect = 510, FileDebug = 534, FileModifyEffectEx = 522,
};

// Media type of the debug tool, never placed as a clone.
constexpr int debugToolMediaType = 0x200;
constexpr int stoppedPlayState = 3;

OvConfiger *facadeSettings()
{
    return OvConfiger::instance();
}

bool facadeSetting(const char *key)
{
    return facadeSettings()->getConfigBool(QString::fromLatin1(key));
}

OvProgramFileItem *facadeFileItem(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(guid);
}

} // namespace

OvUserCallerImpl::OvUserCallerImpl()
{
    // The project operations installed before the facade keep their own
    // work; the facade answers everything else.
    if (OvUserOperations::isInstalled()) {
        m_projectOperations = OvUserOperations::shared();
        m_projectOperationsObject = dynamic_cast<QObject *>(m_projectOperations);
    }
    OvUserOperations::install(this);
    // The operator's edits that can be undone (canvas moves and the like)
    // are kept from the facade's start; a closing project takes its history
    // with it, since its commands name files that go with it.
    OvCMD::OvCommandManager::instance()->setHistoryRecording(true);
    // The task queue of pre-plan openings is emptied when the project
    // closes; it follows the switch detector from its first opening on.
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        if (OvMsgSignal *closing = bus->createSignal(MsgProjectClosing))
            connect(closing, &OvMsgSignal::trigger, this, [this] { onProjectClosing(); });
}

OvUserCallerImpl::~OvUserCallerImpl()
{
    m_pendingTasks.clear();
    m_currentTask.reset();
    if (OvUserOperations::shared() == this)
        OvUserOperations::install(projectOperations());
}

OvUserOperations *OvUserCallerImpl::projectOperations() const
{
    // The project operations may have gone with the project manager.
    if (m_projectOperations && (!m_projectOperationsObject.isNull() || !dynamic_cast<QObject *>(m_projectOperations)))
        return m_projectOperations;
    return nullptr;
}

// ---- building and posting --------------------------------------------------

void OvUserCallerImpl::refuse(const char *operation, const QString &why)
{
    qCInfo(lcOrvane).noquote() << "User operation" << operation << "refused:" << why;
}

OvCMD::CommandPtr OvUserCallerImpl::build(int typeId, const OvContentArgWriter &args, const char *operation) const
{
    OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args.pack());
    if (command)
        return command;
    qCInfo(lcOrvane).noquote() << "User operation" << operation << "needs command" << typeId
                               << "whose family this build does not have";
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::StatusText,
                         QStringLiteral("%1: %2").arg(QString::fromLatin1(operation), OvUnavailableNotice::text()), false);
    return nullptr;
}

void OvUserCallerImpl::postBuilt(const OvCMD::CommandPtr &command)
{
    if (m_postObserver)
        m_postObserver(command);
    OvCMD::postCommand(command);
}

bool OvUserCallerImpl::post(int typeId, const OvContentArgWriter &args, const char *operation)
{
    const OvCMD::CommandPtr command = build(typeId, args, operation);
    if (command)
        postBuilt(command);
    return command != nullptr;
}

bool OvUserCallerImpl::execute(int typeId, const OvContentArgWriter &args, const char *operation)
{
    const OvCMD::CommandPtr command = build(typeId, args, operation);
    return command && executeBuilt(command);
}

bool OvUserCallerImpl::executeBuilt(const OvCMD::CommandPtr &command)
{
    const OvCMD::ExecuteResult result = OvCMD::executeCommand(command);
    m_lastResult = result.result;
    return result.executed;
}

qint64 OvUserCallerImpl::startClock()
{
    return OvLockStepTime::frameTimeAhead();
}

OvProgramLayerItem *OvUserCallerImpl::findLayer(const QString &guid)
{
    return OvCommandTargets::layer(guid);
}

bool OvUserCallerImpl::isRegistered(const QString &guid)
{
    return OvCommandTargets::isRegistered(guid);
}

// ---- project and station operations ----------------------------------------

void OvUserCallerImpl::openProject(const QString &projectFile)
{
    if (OvUserOperations *operations = projectOperations())
        operations->openProject(projectFile);
    else
        OvUserOperations::openProject(projectFile);
}

void OvUserCallerImpl::createProject(const QString &mainFile, const QString &templateName)
{
    if (OvUserOperations *operations = projectOperations())
        operations->createProject(mainFile, templateName);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("新建工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::closeProject(bool askToSave, bool deferred)
{
    if (OvUserOperations *operations = projectOperations())
        operations->closeProject(askToSave, deferred);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("关闭工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::saveProject(std::function<void(bool)> done)
{
    if (OvUserOperations *operations = projectOperations())
        operations->saveProject(std::move(done));
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("保存工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::saveProjectForPeer()
{
    if (auto *operations = dynamic_cast<OvProjectOperations *>(projectOperations()))
        operations->saveProjectForPeer();
    else
        qCInfo(lcOrvane) << "A peer's save request finds no project operations here";
}

void OvUserCallerImpl::saveProjectAs(const QString &path)
{
    if (OvUserOperations *operations = projectOperations())
        operations->saveProjectAs(path);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("工程另存为"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::requestQuit(bool deferred)
{
    if (OvUserOperations *operations = projectOperations())
        operations->requestQuit(deferred);
    else
        OvUserOperations::requestQuit(deferred);
}

void OvUserCallerImpl::syncProjectToPeers()
{
    if (OvUserOperations *operations = projectOperations())
        operations->syncProjectToPeers();
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("同步工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::sendProjectToPeers(const QStringList &stations, bool evenWhenSyncOff)
{
    if (OvUserOperations *operations = projectOperations())
        operations->sendProjectToPeers(stations, evenWhenSyncOff);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("同步工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::backupProject(const QString &projectGuid)
{
    if (OvUserOperations *operations = projectOperations())
        operations->backupProject(projectGuid);
    else
        OvUserOperations::backupProject(projectGuid);
}

void OvUserCallerImpl::deleteRecentProject(int position, bool deleteProject)
{
    if (OvUserOperations *operations = projectOperations())
        operations->deleteRecentProject(position, deleteProject);
    else
        OvUserOperations::deleteRecentProject(position, deleteProject);
}

// ---- media library and pre-plans ---------------------------------------------

void OvUserCallerImpl::addMediaGroup(const QString &groupGuid, const QString &name, int groupType,
                                     const QString &parentGuid, int index, bool flag1, bool flag2)
{
    if (!parentGuid.isEmpty() && !isRegistered(parentGuid))
        return refuse("addMediaGroup", QStringLiteral("no parent group %1").arg(parentGuid));
    postBuilt(std::make_shared<CmdImpl::Media::AddGroup>(groupGuid, name, groupType, parentGuid, index, flag1, flag2));
}

void OvUserCallerImpl::deleteMediaGroup(const QString &groupGuid)
{
    if (!isRegistered(groupGuid))
        return refuse("deleteMediaGroup", QStringLiteral("no group %1").arg(groupGuid));
    postBuilt(std::make_shared<CmdImpl::Media::DeleteGroup>(groupGuid));
}

void OvUserCallerImpl::renameMediaGroup(const QString &groupGuid, const QString &name)
{
    if (!isRegistered(groupGuid))
        return refuse("renameMediaGroup", QStringLiteral("no group %1").arg(groupGuid));
    postBuilt(std::make_shared<CmdImpl::Media::RenameGroup>(groupGuid, name));
}

void OvUserCallerImpl::removeMedia(const QString &mediaGuid)
{
    if (!isRegistered(mediaGuid))
        return refuse("removeMedia", QStringLiteral("no media %1").arg(mediaGuid));
    postBuilt(std::make_shared<CmdImpl::Media::Remove>(mediaGuid));
}

void OvUserCallerImpl::renameMedia(const QString &mediaGuid, const QString &name)
{
    if (!isRegistered(mediaGuid))
        return refuse("renameMedia", QStringLiteral("no media %1").arg(mediaGuid));
    postBuilt(std::make_shared<CmdImpl::Media::Rename>(mediaGuid, name));
}

void OvUserCallerImpl::replaceMedia(const QString &mediaGuid, const QString &path)
{
    // Built here: this station draws the GUIDs every station gives the new items.
    postBuilt(std::make_shared<CmdImpl::Media::ReplaceMedia>(mediaGuid, path));
}

void OvUserCallerImpl::moveMediaNodes(const QStringList &nodes, const QString &targetGroup, int mode)
{
    postBuilt(std::make_shared<CmdImpl::Media::MoveMediaNodes>(nodes, targetGroup, mode));
}

void OvUserCallerImpl::seekPreplan(const QString &prePlanGuid, qint64 position)
{
    if (!isRegistered(prePlanGuid))
        return refuse("seekPreplan", QStringLiteral("no pre-plan %1").arg(prePlanGuid));
    post(PreplanSeekId, OvContentArgWriter().value(prePlanGuid).value(position), "seekPreplan");
}

// ---- programs and program files ---------------------------------------------

void OvUserCallerImpl::playProgram(const QString &programGuid)
{
    if (!isRegistered(programGuid))
        return refuse("playProgram", QStringLiteral("no program %1").arg(programGuid));
    post(ProgramPlayPause, OvContentArgWriter().value(programGuid).value(1).value(startClock()), "playProgram");
}

void OvUserCallerImpl::pauseProgram(const QString &programGuid)
{
    if (!isRegistered(programGuid))
        return refuse("pauseProgram", QStringLiteral("no program %1").arg(programGuid));
    post(ProgramPlayPause, OvContentArgWriter().value(programGuid).value(0).value(startClock()), "pauseProgram");
}

void OvUserCallerImpl::stopProgram(const QString &programGuid)
{
    if (!isRegistered(programGuid))
        return refuse("stopProgram", QStringLiteral("no program %1").arg(programGuid));
    post(ProgramStop, OvContentArgWriter().value(programGuid).value(startClock()), "stopProgram");
}

void OvUserCallerImpl::groupSeekProgram(const QString &programGuid, qint64 position)
{
    OvProgramItem *program = isRegistered(programGuid) ? OvSafeObject::castGet<OvProgramItem>(programGuid) : nullptr;
    if (!program)
        return refuse("groupSeekProgram", QStringLiteral("no program %1").arg(programGuid));
    postBuilt(std::make_shared<CmdImpl::Program::GroupSeek>(program->isOutput(), position));
}

void OvUserCallerImpl::addMediaToProgram(const QString &mediaGuid, const QString &layerGuid, const PointRect &rect,
                                         int value, bool allowClone)
{
    if (!isRegistered(mediaGuid) || !isRegistered(layerGuid))
        return refuse("addMediaToProgram", QStringLiteral("media %1 or layer %2 is gone").arg(mediaGuid, layerGuid));
    auto *media = OvSafeObject::castGet<OvMediaItemBase>(mediaGuid);
    OvProgramLayerItem *layer = findLayer(layerGuid);
    if (!media || !layer)
        return refuse("addMediaToProgram", QStringLiteral("media %1 or layer %2 is gone").arg(mediaGuid, layerGuid));
    OvProgramItem *program = layer->program();
    const bool shift = facadeSetting("RT_ShiftKeyPress");
    OvProgramFileItem *shown = nullptr;
    if (media->mediaType() != debugToolMediaType && allowClone && !shift) {
        for (OvCoreMediaUser *user : media->allCoreUsers()) {
            auto *file = dynamic_cast<OvProgramFileItem *>(user);
            if (file && file->program() == program && file->playState() != stoppedPlayState
                && !file->record().bIndependentPlay) {
                shown = file;
                break;
            }
        }
    }
    if (shown) {
        // A second view of the same media shares the first one's core.
        postBuilt(std::make_shared<CmdImpl::ProgramFile::Clone>(createGuid(), shown->guid(), mediaGuid, rect, true,
                                                                layerGuid, QStringLiteral("invalid")));
        return;
    }
    postBuilt(std::make_shared<CmdImpl::ProgramFile::Add>(createGuid(), mediaGuid, layerGuid, rect, value, shift));
}

void OvUserCallerImpl::cloneProgramFile(const QString &fileGuid)
{
    OvProgramFileItem *file = isRegistered(fileGuid) ? facadeFileItem(fileGuid) : nullptr;
    if (!file)
        return refuse("cloneProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    const QString mediaGuid = file->mediaItem() ? file->mediaItem()->safeId() : QString();
    OvProgramLayerItem *layer = file->layer();
    if (!layer)
        return refuse("cloneProgramFile", QStringLiteral("program file %1 has no layer").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::Clone>(createGuid(), fileGuid, mediaGuid, layer->guid(), true,
                                                            QStringLiteral("invalid")));
}

void OvUserCallerImpl::removeProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("removeProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::Remove>(fileGuid));
}

void OvUserCallerImpl::playProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("playProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::PlayPause>(fileGuid, true, startClock()));
}

void OvUserCallerImpl::pauseProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("pauseProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::PlayPause>(fileGuid, false, startClock()));
}

void OvUserCallerImpl::stopProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("stopProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    // A pause, then a seek to the start; both queued, in that order.
    postBuilt(std::make_shared<CmdImpl::ProgramFile::PlayPause>(fileGuid, false, startClock()));
    seekProgramFile(fileGuid, 0);
}

void OvUserCallerImpl::seekProgramFile(const QString &fileGuid, qint64 position)
{
    OvProgramFileItem *file = isRegistered(fileGuid) ? facadeFileItem(fileGuid) : nullptr;
    if (!file || !file->program())
        return refuse("seekProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::Seek>(fileGuid, position));
}

void OvUserCallerImpl::setProgramFileVolume(const QString &fileGuid, int volume)
{
    if (!isRegistered(fileGuid))
        return refuse("setProgramFileVolume", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::SetVolume>(fileGuid, volume));
}

void OvUserCallerImpl::setProgramFileMute(const QString &fileGuid, int mute)
{
    if (!isRegistered(fileGuid))
        return refuse("setProgramFileMute", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::SetMute>(fileGuid, mute != 0));
}

void OvUserCallerImpl::setProgramFileRenderLevel(const QString &fileGuid, int level)
{
    postBuilt(std::make_shared<CmdImpl::ProgramFile::SetRenderLevel>(fileGuid, level));
}

void OvUserCallerImpl::lockProgramFile(const QString &fileGuid, int lock)
{
    if (!isRegistered(fileGuid))
        return refuse("lockProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::Lock>(fileGuid, lock != 0));
}

void OvUserCallerImpl::setProgramFileOfficeSetting(const QString &fileGuid, int first, int second)
{
    if (!isRegistered(fileGuid))
        return refuse("setProgramFileOfficeSetting", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::OfficeSetting>(fileGuid, first != 0, second));
}

void OvUserCallerImpl::enableProgramFileEffect(const QString &fileGuid, int effectId, int enabled)
{
    if (!facadeFileItem(fileGuid))
        return refuse("enableProgramFileEffect", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::EnableEffect>(fileGuid, effectId, enabled != 0));
}

void OvUserCallerImpl::modifyProgramFileEffect(const QString &fileGuid, int effectType, const OvDataPack &effectPack,
                                               const QString &coverShape)
{
    if (!facadeFileItem(fileGuid))
        return refuse("modifyProgramFileEffect", QStringLiteral("no program file %1").arg(fileGuid));
    constexpr int coverEffect = 2;
    const QVariant extra = effectType == coverEffect ? QVariant(coverShape) : QVariant();
    post(FileModifyEffectEx, OvContentArgWriter().value(fileGuid).value(extra).wrapped(effectPack),
         "modifyProgramFileEffect");
}

void OvUserCallerImpl::reloadProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("reloadProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::Reload>(fileGuid));
}

// ---- stages and outputs --------------------------------------------------------

QStringList OvUserCallerImpl::stagesFor(bool real)
{
    return real ? QStringList{RealStageGuid, W6RealStageGuid} : QStringList{PreeditStageGuid, W6PreviewStageGuid};
}

void OvUserCallerImpl::stageControl(bool real, int mode)
{
    postBuilt(std::make_shared<CmdImpl::UserCommand::StagePlayControl>(stagesFor(real), mode, true));
}

void OvUserCallerImpl::playStages(bool real)
{
    stageControl(real, 1);
}

void OvUserCallerImpl::pauseStages(bool real)
{
    stageControl(real, 2);
}

void OvUserCallerImpl::startRealStagesAfterLoad(bool play)
{
    // The slaves are left out: they are handed the project and its play
    // state by their master's synchronisation.
    const auto command = std::make_shared<CmdImpl::UserCommand::StagePlayControl>(stagesFor(true), play ? 1 : 2, false);
    command->setSyncFlag(OvCMD::SyncGroupB, false);
    executeBuilt(command);
}

void OvUserCallerImpl::playStageFrom(const QString &stageGuid, qint64 startTime)
{
    postBuilt(std::make_shared<CmdImpl::GlobalCtrl::PlayPause>(QStringList{stageGuid}, true, startTime));
}

void OvUserCallerImpl::stopStages(bool real)
{
    stageControl(real, 3);
}

void OvUserCallerImpl::clearStage(const QString &stageGuid, int)
{
    if (!isRegistered(stageGuid))
        return refuse("clearStage", QStringLiteral("no stage %1").arg(stageGuid));
    postBuilt(std::make_shared<CmdImpl::Canvas::ClearStage>(stageGuid, false));
}

void OvUserCallerImpl::setBlackOutput(bool black)
{
    setBlackOutput(black, -1);
}

void OvUserCallerImpl::setBlackOutput(bool black, int switchLength)
{
    if (black == facadeSetting("RT_BlackOutput"))
        return refuse("setBlackOutput", QStringLiteral("the outputs already are %1").arg(black ? "black" : "shown"));
    if (!OvSwitchDetector::instance()->isIdle())
        return refuse("setBlackOutput", QStringLiteral("a switch is running"));
    postBuilt(std::make_shared<CmdImpl::UserCommand::BlackSwitch>(black, switchLength));
}

// ---- displays --------------------------------------------------------------------

void OvUserCallerImpl::addMonitor(const st_MonitorInfoStru &record)
{
    postBuilt(std::make_shared<CmdImpl::Monitor::AddMonitor>(createGuid(), record, false));
}

void OvUserCallerImpl::addScreen(const st_MonitorInfoStru &record)
{
    postBuilt(std::make_shared<CmdImpl::Monitor::AddScreen>(createGuid(), record));
}

void OvUserCallerImpl::modifyMonitor(const QString &guid, const st_MonitorInfoStru &record)
{
    if (!isRegistered(guid))
        return refuse("modifyMonitor", QStringLiteral("no output %1").arg(guid));
    postBuilt(std::make_shared<CmdImpl::Monitor::Modify>(guid, record));
}

void OvUserCallerImpl::removeMonitor(const QString &guid)
{
    if (!isRegistered(guid))
        return refuse("removeMonitor", QStringLiteral("no output %1").arg(guid));
    postBuilt(std::make_shared<CmdImpl::Monitor::Remove>(guid));
}

void OvUserCallerImpl::setBrightness(int value)
{
    postBuilt(std::make_shared<CmdImpl::Monitor::SetBrightness>(value));
}

void OvUserCallerImpl::setContrast(int value)
{
    postBuilt(std::make_shared<CmdImpl::Monitor::SetContrast>(value));
}

void OvUserCallerImpl::setAllMonitorsEnabled(bool enabled)
{
    postBuilt(std::make_shared<CmdImpl::Monitor::SetAllEnabled>(enabled));
}

void OvUserCallerImpl::updateScreenLayers(const QStringList &screenGuids)
{
    postBuilt(std::make_shared<CmdImpl::Monitor::UpdateScreenLayer>(screenGuids));
}

// ---- global state ------------------------------------------------------------------

void OvUserCallerImpl::setGlobalMute(bool mute)
{
    postBuilt(std::make_shared<SetMute>(mute));
}

void OvUserCallerImpl::setGlobalVolume(int volume)
{
    postBuilt(std::make_shared<SetVolume>(volume));
}

void OvUserCallerImpl::setWorkMode(int mode, bool flag)
{
    OvCMD::executeCommand(std::make_shared<SetWorkMode>(mode != 0, flag));
}

void OvUserCallerImpl::applySysSetting(const QVariantMap &values)
{
    if (values.isEmpty())
        return;
    postBuilt(std::make_shared<SysSetting>(values));
}

void OvUserCallerImpl::toggleLock(bool lock)
{
    if (lock == facadeSetting("RT_Locked"))
        return refuse("toggleLock", QStringLiteral("editing already is %1").arg(lock ? "locked" : "unlocked"));
    if (lock || !OvLockPassword::isSet(*facadeSettings())) {
        postBuilt(std::make_shared<Lock>(lock));
        return;
    }
    auto *content = new OvPasswordDetectionDlg;
    OvFrameDialog dialog(tr("输入密码"), content, OvFrameDialog::Apply | OvFrameDialog::Cancel, OvMainWindowAccess::current(),
                         false);
    dialog.setDefaultButton(OvFrameDialog::Apply);
    if (QAbstractButton *apply = dialog.button(OvFrameDialog::Apply))
        apply->setText(tr("确定"));
    dialog.setMargin(26, 24, 20, 5);
    const int answer = dialog.exec();
    if (answer != OvPasswordDetectionDlg::Accepted)
        return refuse("toggleLock", QStringLiteral("the unlock prompt was not answered with the password"));
    postBuilt(std::make_shared<Lock>(false));
}

// ---- the operations of the property panels and the library ------------------

void OvUserCallerImpl::setProgramFileBaseSetting(const QString &fileGuid, qint64 flags,
                                                 const st_ProgramFileInfoStru &record, const QVariantMap &extra)
{
    if (!isRegistered(fileGuid))
        return refuse("setProgramFileBaseSetting", QStringLiteral("no program file %1").arg(fileGuid));
    QMap<int, bool> map;
    for (auto entry = extra.cbegin(); entry != extra.cend(); ++entry)
        map.insert(entry.key().toInt(), entry.value().toBool());
    postBuilt(std::make_shared<CmdImpl::ProgramFile::BaseSetting>(fileGuid, flags, record, map));
}

void OvUserCallerImpl::toggleProgramFileDebug(const QString &fileGuid, const QString &newGuid)
{
    OvProgramFileItem *file = facadeFileItem(fileGuid);
    if (!file || !file->program())
        return refuse("toggleProgramFileDebug", QStringLiteral("no program file %1").arg(fileGuid));
    OvProgramFileItem *overlay = file->program()->getOneFile([file](OvProgramFileItem *candidate) {
        auto *debug = dynamic_cast<OvProgramDebugItem *>(candidate);
        return debug && debug->watchedFile() == file;
    });
    if (!overlay) {
        postBuilt(std::make_shared<CmdImpl::ProgramFile::Debug>(fileGuid, newGuid));
        return;
    }
    // The overlay follows the file: its corners, unturned.
    postBuilt(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{OvRenderEditChangeItem{overlay->guid(), file->renderRectPosition(), 0.0f}}));
}

void OvUserCallerImpl::reloadOfficeMedia(const QString &mediaGuid)
{
    OvCMD::postToMainThread([mediaGuid] {
        if (auto *office = mediaGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvOfficeMedia>(mediaGuid))
            office->reload();
    });
}

void OvUserCallerImpl::modifyPreplanAttr(const QString &prePlanGuid, const QString &name, const QVariantList &attributes,
                                         int value)
{
    if (!isRegistered(prePlanGuid))
        return refuse("modifyPreplanAttr", QStringLiteral("no pre-plan %1").arg(prePlanGuid));
    post(PreplanModifyAttr, OvContentArgWriter().value(prePlanGuid).value(name).value(attributes).value(value),
         "modifyPreplanAttr");
}

void OvUserCallerImpl::batchProducePreplans(const QStringList &mediaGuids, const QString &fileGuid)
{
    QStringList newGuids;
    for (int index = 0; index < mediaGuids.size(); ++index)
        newGuids << createGuid();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? library->activeGroup() : nullptr;
    if (!group)
        return refuse("batchProducePreplans", QStringLiteral("no active group"));
    postBuilt(std::make_shared<CmdImpl::UserCommand::BatchProducedPreplans>(newGuids, mediaGuids, fileGuid,
                                                                             group->safeId()));
    post(PreplanAddRemote, OvContentArgWriter().textScalarList(newGuids), "batchProducePreplans");
}

void OvUserCallerImpl::preeditOutput(bool play)
{
    const OvStageItem *stage = OvStageManager::instance()->stage(PreeditStageGuid);
    QStringList newGuids;
    if (stage)
        for (int index = 0; index < stage->programsInStage().size(); ++index)
            newGuids << createGuid();
    QMap<QString, QString> guidMap;
    OvStageGuidMap::collectPreeditGuidMap(newGuids, guidMap);
    postBuilt(std::make_shared<CmdImpl::UserCommand::PreeditOutput>(newGuids, guidMap, play));
}

void OvUserCallerImpl::replaceFiles(const QStringList &fileGuids, const QString &mediaGuid)
{
    if (!isRegistered(mediaGuid))
        return refuse("replaceFiles", QStringLiteral("no media %1").arg(mediaGuid));
    const bool alt = facadeSetting("RT_AltKeyPress");
    QStringList files = fileGuids;
    QMap<QString, QString> guidMap;
    CmdImpl::UserCommand::ReplaceFileW::collectFileGuidMap(files, guidMap, alt);
    postBuilt(std::make_shared<CmdImpl::UserCommand::ReplaceFileW>(fileGuids, mediaGuid, guidMap, alt,
                                                                   facadeSetting("RT_ShiftKeyPress"),
                                                                   facadeSetting("ReplaceCopyPlayModeEndMode")));
}

void OvUserCallerImpl::copyOutputToPreedit(int)
{
    if (facadeSetting("RT_Locked")) {
        refuse("copyOutputToPreedit", QStringLiteral("editing is locked"));
        OvTipDlg::warning(QApplication::activeWindow(), tr("添加文件"), tr("编辑区已被锁定，请解除锁定后操作!"));
        return;
    }
    if (!OvSwitchDetector::instance()->isIdle())
        return refuse("copyOutputToPreedit", QStringLiteral("a switch is running"));
    // The stations agree on the new GUIDs inside the command.
    post(CopyOutputToPreeditId, OvContentArgWriter().map(QMap<QString, QString>()), "copyOutputToPreedit");
}

std::any OvUserCallerImpl::runProgramFileBaseSetting(const QString &fileGuid, int flags,
                                                     const st_ProgramFileInfoStru &record)
{
    return OvCMD::executeCommand(
               std::make_shared<CmdImpl::ProgramFile::BaseSetting>(fileGuid, qint64(flags), record, QMap<int, bool>()))
        .result;
}

void OvUserCallerImpl::postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid)
{
    instance()->postBuilt(std::make_shared<CmdImpl::Media::AddFile>(groupGuid, path, mediaGuid));
}

void OvUserCallerImpl::postAddNetLiveStream(const QString &first, const QString &second, const QString &third)
{
    instance()->postBuilt(std::make_shared<CmdImpl::Media::AddNetLiveStream>(first, second, third));
}

void OvUserCallerImpl::postAddPlaylist(const QString &id, const st_PlayListParam &list)
{
    instance()->postBuilt(std::make_shared<CmdImpl::Media::AddPlaylist>(id, list));
}

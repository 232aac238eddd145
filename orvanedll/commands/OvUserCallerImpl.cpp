#include "commands/OvUserCallerImpl.h"

#include "commands/CanvasClearStage.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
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
#include "commands/OvStageGuidMap.h"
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
#include "programs/ProgramFileSeek.h"
#include "programs/ProgramGroupSeek.h"
#include "media/OvMediaItemBase.h"
#include "shell/OrvaneWindow.h"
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

using namespace CmdImpl::GlobalCtrl;

namespace {

// Type ids of the commands the facade builds by id: the families that carry
// them register their builders, and a family that is not built answers none.
enum FacadeTypeId : int {
    MediaReplace = 208,
    PreplanSeekId = 326,
    ProgramPlayPause = 406, ProgramStop = 410,
    FileAdd = 501, FileRemove = 503, FileSetRenderLevel = 509, FilePlayPause = 511, FileSetVolume = 514,
    FileSetMute = 515, FileOfficeSetting = 517, FileEnableEffect = 523, FileClone = 526, FileLock = 527,
    FileReload = 529,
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

OvDataPack rectanglePack(const PointRect &rect)
{
    OvDataPack corners;
    for (int corner = 0; corner < 4; ++corner) {
        corners.setValue(QStringLiteral("x%1").arg(corner), rect.pt[corner].x);
        corners.setValue(QStringLiteral("y%1").arg(corner), rect.pt[corner].y);
    }
    return corners;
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
    if (OrvaneWindow *window = OrvaneWindow::current())
        window->showStatusMessage(QStringLiteral("%1: %2").arg(QString::fromLatin1(operation), OvUnavailableNotice::text()));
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
        OvUnavailableNotice::show(OrvaneWindow::current(), tr("新建工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::closeProject(bool askToSave, bool deferred)
{
    if (OvUserOperations *operations = projectOperations())
        operations->closeProject(askToSave, deferred);
    else
        OvUnavailableNotice::show(OrvaneWindow::current(), tr("关闭工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::saveProject()
{
    if (OvUserOperations *operations = projectOperations())
        operations->saveProject();
    else
        OvUnavailableNotice::show(OrvaneWindow::current(), tr("保存工程"), OvUnavailableNotice::projectsText());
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
        OvUnavailableNotice::show(OrvaneWindow::current(), tr("工程另存为"), OvUnavailableNotice::projectsText());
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
        OvUnavailableNotice::show(OrvaneWindow::current(), tr("同步工程"), OvUnavailableNotice::projectsText());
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
    post(MediaReplace, OvContentArgWriter().value(mediaGuid).value(path), "replaceMedia");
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
    postBuilt(std::make_shared<CmdImpl::Program::GroupSeek>(programGuid, program->isOutput(), position));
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
        post(FileClone, OvContentArgWriter().value(createGuid()).value(shown->guid()).value(mediaGuid)
                            .record(rectanglePack(rect)).value(layerGuid).value(1).value(QStringLiteral("invalid")),
             "addMediaToProgram");
        return;
    }
    post(FileAdd, OvContentArgWriter().value(createGuid()).value(mediaGuid).value(layerGuid).record(rectanglePack(rect))
                      .value(value).value(shift),
         "addMediaToProgram");
}

void OvUserCallerImpl::cloneProgramFile(const QString &fileGuid)
{
    OvProgramFileItem *file = isRegistered(fileGuid) ? facadeFileItem(fileGuid) : nullptr;
    if (!file)
        return refuse("cloneProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    const QString mediaGuid = file->mediaItem() ? file->mediaItem()->safeId() : QString();
    post(FileClone, OvContentArgWriter().value(createGuid()).value(fileGuid).value(mediaGuid)
                        .value(QStringLiteral("invalid")).value(1).value(QStringLiteral("invalid")),
         "cloneProgramFile");
}

void OvUserCallerImpl::programFileCommand(int typeId, const QString &fileGuid, const QVariant &value,
                                          const char *operation)
{
    if (!isRegistered(fileGuid))
        return refuse(operation, QStringLiteral("no program file %1").arg(fileGuid));
    OvContentArgWriter args;
    args.value(fileGuid);
    if (value.isValid())
        args.value(value);
    post(typeId, args, operation);
}

void OvUserCallerImpl::removeProgramFile(const QString &fileGuid)
{
    programFileCommand(FileRemove, fileGuid, QVariant(), "removeProgramFile");
}

void OvUserCallerImpl::playProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("playProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    post(FilePlayPause, OvContentArgWriter().value(fileGuid).value(1).value(startClock()), "playProgramFile");
}

void OvUserCallerImpl::pauseProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("pauseProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    post(FilePlayPause, OvContentArgWriter().value(fileGuid).value(0).value(startClock()), "pauseProgramFile");
}

void OvUserCallerImpl::stopProgramFile(const QString &fileGuid)
{
    if (!isRegistered(fileGuid))
        return refuse("stopProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    // A pause, then a seek to the start; both queued, in that order.
    post(FilePlayPause, OvContentArgWriter().value(fileGuid).value(0).value(startClock()), "stopProgramFile");
    seekProgramFile(fileGuid, 0);
}

void OvUserCallerImpl::seekProgramFile(const QString &fileGuid, qint64 position)
{
    OvProgramFileItem *file = isRegistered(fileGuid) ? facadeFileItem(fileGuid) : nullptr;
    if (!file || !file->program())
        return refuse("seekProgramFile", QStringLiteral("no program file %1").arg(fileGuid));
    postBuilt(std::make_shared<CmdImpl::ProgramFile::Seek>(file->program()->guid(), fileGuid, position));
}

void OvUserCallerImpl::setProgramFileVolume(const QString &fileGuid, int volume)
{
    programFileCommand(FileSetVolume, fileGuid, volume, "setProgramFileVolume");
}

void OvUserCallerImpl::setProgramFileMute(const QString &fileGuid, int mute)
{
    programFileCommand(FileSetMute, fileGuid, mute, "setProgramFileMute");
}

void OvUserCallerImpl::setProgramFileRenderLevel(const QString &fileGuid, int level)
{
    post(FileSetRenderLevel, OvContentArgWriter().value(fileGuid).value(level), "setProgramFileRenderLevel");
}

void OvUserCallerImpl::lockProgramFile(const QString &fileGuid, int lock)
{
    programFileCommand(FileLock, fileGuid, lock, "lockProgramFile");
}

void OvUserCallerImpl::setProgramFileOfficeSetting(const QString &fileGuid, int first, int second)
{
    if (!isRegistered(fileGuid))
        return refuse("setProgramFileOfficeSetting", QStringLiteral("no program file %1").arg(fileGuid));
    post(FileOfficeSetting, OvContentArgWriter().value(fileGuid).value(first).value(second),
         "setProgramFileOfficeSetting");
}

void OvUserCallerImpl::enableProgramFileEffect(const QString &fileGuid, int effectId, int enabled)
{
    if (!facadeFileItem(fileGuid))
        return refuse("enableProgramFileEffect", QStringLiteral("no program file %1").arg(fileGuid));
    post(FileEnableEffect, OvContentArgWriter().value(fileGuid).value(effectId).value(enabled),
         "enableProgramFileEffect");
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
    programFileCommand(FileReload, fileGuid, QVariant(), "reloadProgramFile");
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
    OvFrameDialog dialog(tr("输入密码"), content, OvFrameDialog::Apply | OvFrameDialog::Cancel, OrvaneWindow::current(),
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
    OvDataPack fields;
    record.toPack(fields);
    post(FileBaseSetting, OvContentArgWriter().value(fileGuid).value(flags).record(fields).value(extra),
         "setProgramFileBaseSetting");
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
        post(FileDebug, OvContentArgWriter().value(fileGuid).value(newGuid), "toggleProgramFileDebug");
        return;
    }
    // The overlay follows the file: one rectangle record, the file's corners.
    OvDataPack records;
    OvDataPack one;
    one.setValue(QStringLiteral("guid"), overlay->guid());
    const PointRect corners = file->renderRectPosition();
    for (int corner = 0; corner < 4; ++corner) {
        one.setValue(QStringLiteral("x%1").arg(corner), corners.pt[corner].x);
        one.setValue(QStringLiteral("y%1").arg(corner), corners.pt[corner].y);
    }
    records.appendChild(one);
    post(FileChangeRenderRect, OvContentArgWriter().record(records), "toggleProgramFileDebug");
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
    post(BatchProducedPreplansId,
         OvContentArgWriter().textScalarList(newGuids).textScalarList(mediaGuids).value(fileGuid).value(group->safeId()),
         "batchProducePreplans");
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
    OvDataPack fields;
    record.toPack(fields);
    const OvCMD::CommandPtr command = OvCMD::createCommand(
        FileBaseSetting, OvContentArgWriter().value(fileGuid).value(qint64(flags)).record(fields).value(QVariantMap()).pack());
    if (!command) {
        qCInfo(lcOrvane) << "Program file base setting needs command 516, which this build does not have";
        return {};
    }
    return OvCMD::executeCommand(command).result;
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

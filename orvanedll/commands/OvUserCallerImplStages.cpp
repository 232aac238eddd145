// The facade's stage, output, display and global operations: stage play
// control, the black output, outputs and screens, brightness and contrast,
// the global sound, the work mode, system settings and the lock.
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
#include "commands/UserCommandBatchProducedPreplans.h"
#include "commands/UserCommandBlackSwitch.h"
#include "commands/UserCommandPreeditOutput.h"
#include "commands/UserCommandReplaceFileW.h"
#include "commands/UserCommandStagePlayControl.h"

#include "project/OvProjectOperations.h"
#include "programs/OvProgramFileItem.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "media/OvMediaGroup.h"
#include "media/OvOfficeMedia.h"
#include "dialogs/OvTipDlg.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "commands/ProgramGroupSeek.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvShellExtensions.h"
#include "stage/OvStageManager.h"
#include "shell/st_MonitorInfoStru.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "smalldialogs/OvLockPassword.h"

#include <QAbstractButton>
#include <QMainWindow>

using namespace CmdImpl::GlobalCtrl;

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
    // The prompt belongs to the settings area; a process without it cannot
    // check the password, so the interface stays locked.
    QWidget *content = OvShellExtensions::shared().createContent(QStringLiteral("OvPasswordDetectionDlg"), nullptr);
    auto *body = qobject_cast<OvDialogContentBase *>(content);
    if (!body) {
        delete content;
        return refuse("toggleLock", QStringLiteral("no unlock prompt is present to check the password"));
    }
    OvFrameDialog dialog(tr("输入密码"), body, OvFrameDialog::Apply | OvFrameDialog::Cancel, OvMainWindowAccess::current(),
                         false);
    dialog.setDefaultButton(OvFrameDialog::Apply);
    if (QAbstractButton *apply = dialog.button(OvFrameDialog::Apply))
        apply->setText(tr("确定"));
    dialog.setMargin(26, 24, 20, 5);
    const int answer = dialog.exec();
    if (answer != OvFrameDialog::Ok)
        return refuse("toggleLock", QStringLiteral("the unlock prompt was not answered with the password"));
    postBuilt(std::make_shared<Lock>(false));
}

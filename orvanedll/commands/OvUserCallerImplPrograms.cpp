// The facade's media library, pre-plan and program operations: groups and
// media, program play control, placing media on a program's layer and the
// program files' play, volume, lock, office and effect settings.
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
#include "commands/ProgramGroupSeek.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvMainWindowAccess.h"
#include "stage/OvStageItem.h"
#include "shell/OvUnavailableNotice.h"

#include "command/OvCommandFactory.h"
#include "dialogs/OvFrameDialog.h"
#include "msgbus/OvMsgSignal.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

using namespace CmdImpl::GlobalCtrl;

namespace {
// Type ids of the commands these operations build by id (see the facade's
// own table in OvUserCallerImpl.cpp).
enum ProgramTypeId : int { PreplanSeekId = 326, ProgramPlayPause = 406, ProgramStop = 410, FileModifyEffectEx = 522 };

// Media type of the debug tool, never placed as a clone.
constexpr int debugToolMediaType = 0x200;
constexpr int stoppedPlayState = 3;

} // namespace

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

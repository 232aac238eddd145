#include "commands/OvMediaLibraryCommands.h"

#include "commands/MediaAddGroup.h"
#include "commands/MediaLotteryFinishOnce.h"
#include "commands/MediaLotteryPick.h"
#include "commands/MediaModifyRovivizeRore.h"
#include "commands/MediaOptimizeOneImage.h"
#include "commands/MediaPlaylistSetting.h"
#include "commands/MediaPptSetting.h"
#include "commands/MediaUpdateThumbnail.h"
#include "commands/MediaWordSetting.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/st_PlayListParam.h"
#include "commands/MediaRemove.h"

#include "command/OvCommandManager.h"

namespace {

OvMediaLibraryCommands *installedRunner()
{
    static OvMediaLibraryCommands runner;
    OvMediaCommands::install(&runner);
    return &runner;
}

OvMediaLibraryCommands *const runnerAtLoad = installedRunner();

} // namespace

bool OvMediaLibraryCommands::runLocalOrShared(const OvCMD::CommandPtr &command, int flags)
{
    command->setSyncFlags(flags & OvCMD::SyncFromPeer ? 0 : flags);
    return OvCMD::executeCommand(command).executed;
}

bool OvMediaLibraryCommands::remove(const QString &mediaGuid)
{
    auto command = std::make_shared<CmdImpl::Media::Remove>(mediaGuid);
    return runLocalOrShared(command, defaultSyncFlags) && command->removed();
}

OvMediaGroup *OvMediaLibraryCommands::addGroup(const QString &guid, const QString &name, int groupType,
                                               const QString &parentGuid, int index, int flags)
{
    auto command = std::make_shared<CmdImpl::Media::AddGroup>(guid, name, groupType, parentGuid, index, false, true);
    return runLocalOrShared(command, flags) ? command->result() : nullptr;
}

bool OvMediaLibraryCommands::optimizeOneImage(const QString &mediaGuid, bool on, int width, int height, int flags)
{
    return runLocalOrShared(std::make_shared<CmdImpl::Media::OptimizeOneImage>(mediaGuid, on, width, height, flags != 0),
                            flags);
}

bool OvMediaLibraryCommands::updateThumbnail(const QString &mediaGuid, const QPixmap &picture, int flags)
{
    auto command = std::make_shared<CmdImpl::Media::UpdateThumbnail>(mediaGuid, picture);
    command->setSyncFlags(flags & OvCMD::SyncFromPeer ? 0 : flags);
    OvCMD::postCommand(command);
    return true;
}

bool OvMediaLibraryCommands::playListSetting(const QString &mediaGuid, const st_PlayListParam &param, int flags)
{
    return runLocalOrShared(std::make_shared<CmdImpl::Media::PlaylistSetting>(mediaGuid, param), flags);
}

bool OvMediaLibraryCommands::modifyWordArt(const QString &mediaGuid, const RovivizeRore::OvRovivizeRoreInfo &info)
{
    auto *item = OvSafeObject::castGet<OvColofulWordMediaItem>(mediaGuid);
    return item && runLocalOrShared(std::make_shared<CmdImpl::Media::ModifyRovivizeRore>(item, info), defaultSyncFlags);
}

bool OvMediaLibraryCommands::pptSetting(OvPowerPointMediaItem *item, bool autoPlay, int intervalMs, int mode,
                                        const QSize &resolution, int flags)
{
    return item && runLocalOrShared(
                       std::make_shared<CmdImpl::Media::PptSetting>(item, autoPlay, intervalMs, mode, resolution), flags);
}

bool OvMediaLibraryCommands::wordSetting(OvWordImageMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                                         int flags)
{
    return item && runLocalOrShared(std::make_shared<CmdImpl::Media::WordSetting>(item, autoPlay, intervalMs, inverted),
                                    flags);
}

bool OvMediaLibraryCommands::lotteryPick(OvLotteryMediaItem *item, bool start)
{
    return item && runLocalOrShared(std::make_shared<CmdImpl::Media::LotteryPick>(item, start), defaultSyncFlags);
}

bool OvMediaLibraryCommands::lotteryFinishOnce(OvLotteryMediaItem *item, const QString &name)
{
    if (!item)
        return false;
    // Drawn inside the stop's own run: sent on as a command of its own, so
    // every station records the winner this one drew.
    auto command = std::make_shared<CmdImpl::Media::LotteryFinishOnce>(item, name);
    command->setSyncFlags(defaultSyncFlags);
    if (OvCMD::executeRemoteCommand(command))
        return true;
    // A station whose network takes no peer commands records it alone.
    return runLocalOrShared(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(item, name), 0);
}

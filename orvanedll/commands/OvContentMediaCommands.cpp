#include "commands/OvContentMediaCommands.h"

#include "commands/MediaBrowserSetting.h"
#include "commands/MediaExcelSetting.h"
#include "commands/MediaOfficePlayPause.h"
#include "commands/MediaOfficePrevNext.h"
#include "commands/MediaSubtitleSetting.h"
#include "commands/MediaTableSetting.h"

#include "command/OvCommandManager.h"

#include <memory>

bool OvContentMediaCommands::run(const OvCMD::CommandPtr &command, int flags)
{
    if (flags & OvCMD::SyncFromPeer) {
        // Local to this station: not sent on, and trusted as this
        // station's own (not refused as an unproven peer's).
        command->setSyncFlags(0);
        command->setReceived(true);
        OvCMD::CommandOrigin own;
        own.proven = true;
        command->setOrigin(own);
    } else {
        command->setSyncFlags(flags);
    }
    return OvCMD::executeCommand(command).executed;
}

bool OvContentMediaCommands::officePrevNext(OvOfficeMedia *item, bool previous, int flags)
{
    if (!item)
        return false;
    return run(std::make_shared<CmdImpl::Media::OfficePrevNext>(item, previous), flags);
}

bool OvContentMediaCommands::officePlayPause(const QString &itemId, bool play, int flags)
{
    return run(std::make_shared<CmdImpl::Media::OfficePlayPause>(itemId, play), flags);
}

bool OvContentMediaCommands::browserSetting(OvBrowserMediaItem *item, const BrowserParams &params, int flags)
{
    if (!item)
        return false;
    // The item asks before applying the parameters itself: they apply here too.
    return run(std::make_shared<CmdImpl::Media::BrowserSetting>(item, params, true), flags);
}

bool OvContentMediaCommands::excelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                                          const ExcelClipInfo &settings, int flags)
{
    if (!item)
        return false;
    return run(std::make_shared<CmdImpl::Media::ExcelSetting>(item, autoPlay, intervalMs, inverted, settings), flags);
}

bool OvContentMediaCommands::tableSetting(OvTableMediaItem *item, const QByteArray &tableData, int flags)
{
    if (!item)
        return false;
    return run(std::make_shared<CmdImpl::Media::TableSetting>(item, tableData), flags);
}

bool OvContentMediaCommands::subtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record,
                                             int flags)
{
    if (!item)
        return false;
    return run(std::make_shared<CmdImpl::Media::SubtitleSetting>(item, record), flags);
}

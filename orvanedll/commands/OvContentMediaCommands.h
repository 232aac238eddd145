#pragma once
// The media commands of office, web page and table items run as commands through
// the command manager, so that they reach the peer stations (the installed
// runner, OvMediaLibraryCommands, derives from this one). Flags carrying
// the peer-received mark keep a command on this station (an office item's
// own page-turn timer): it runs here and is not sent on.
#include "media/OvMediaCommands.h"

#include "command/OvCommandTypes.h"

class OvContentMediaCommands : public OvMediaCommands
{
public:
    bool officePrevNext(OvOfficeMedia *item, bool previous, int flags) override;
    bool officePlayPause(const QString &itemId, bool play, int flags) override;
    bool excelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                      const ExcelClipInfo &settings, int flags) override;
    bool browserSetting(OvBrowserMediaItem *item, const BrowserParams &params, int flags) override;
    bool tableSetting(OvTableMediaItem *item, const QByteArray &tableData, int flags) override;
    bool subtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record, int flags) override;

    // Runs the command with the sync flags; false when it was refused.
    static bool run(const OvCMD::CommandPtr &command, int flags);
};

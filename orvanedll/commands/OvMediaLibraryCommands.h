#pragma once
// The media items' command runner once the content commands are built: the
// library structure commands the items ask for (removing an item, adding a
// group) run as commands, so they reach the peer stations, beside the office,
// spreadsheet, web page, table and subtitle commands the media area runs.
// The picture, thumbnail, play-list, word-art, presentation and Word
// settings run as commands too. Installed in place of the media area's
// built-in runner when the library loads.
#include "commands/OvContentMediaCommands.h"

class OvMediaLibraryCommands : public OvContentMediaCommands
{
public:
    bool remove(const QString &mediaGuid) override;
    OvMediaGroup *addGroup(const QString &guid, const QString &name, int groupType, const QString &parentGuid,
                           int index, int flags) override;
    // Flags 0 (an item optimising itself as it is added or its file
    // changes) keep the command on this station, without the dialog.
    bool optimizeOneImage(const QString &mediaGuid, bool on, int width, int height, int flags) override;
    // Posted: it runs after the code that made the thumbnail.
    bool updateThumbnail(const QString &mediaGuid, const QPixmap &picture, int flags) override;
    bool playListSetting(const QString &mediaGuid, const st_PlayListParam &param, int flags) override;
    bool modifyWordArt(const QString &mediaGuid, const RovivizeRore::OvRovivizeRoreInfo &info) override;
    bool pptSetting(OvPowerPointMediaItem *item, bool autoPlay, int intervalMs, int mode, const QSize &resolution,
                    int flags) override;
    bool lotteryPick(OvLotteryMediaItem *item, bool start) override;
    bool lotteryFinishOnce(OvLotteryMediaItem *item, const QString &name) override;
    bool wordSetting(OvWordImageMediaItem *item, bool autoPlay, int intervalMs, bool inverted, int flags) override;

    // Runs the command with the sync flags; a peer-received mark keeps it on
    // this station. False when it was refused.
    static bool runLocalOrShared(const OvCMD::CommandPtr &command, int flags);
};

#pragma once
// The content commands that the media items run. The content-commands
// subsystem installs its runner here, which builds and executes the named
// commands (OvMediaLibraryCommands, installed when the library loads); the
// built-in runner applies a few settings on this station only.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvBrowserMediaItem;
class OvExcelMediaItem;
struct ExcelClipInfo;
class OvLotteryMediaItem;
class OvMediaGroup;
class OvOfficeMedia;
class OvPowerPointMediaItem;
class OvSubtitleMediaItem;
class OvTableMediaItem;
class OvWordImageMediaItem;
class QByteArray;
class QPixmap;
class QSize;
struct st_PlayListParam;
struct st_SubtitleMediaStru;
struct BrowserParams;
namespace RovivizeRore {
struct OvRovivizeRoreInfo;
}

class OvMediaCommands : public OvInstalledSeam<OvMediaCommands>
{
public:
    static OvMediaCommands *instance() { return shared(); }
    // The sync flags of a command built here: run and sent on to the peers.
    static constexpr int defaultSyncFlags = 0x17;

    virtual ~OvMediaCommands();
    // CmdImpl::Media::Remove (type 256): removes the media item of the GUID
    // from the media library; false when it did not run.
    virtual bool remove(const QString &mediaGuid);
    // CmdImpl::Media::AddGroup (type 201): makes a media group under the
    // parent at the index and returns it, or null.
    // CmdImpl::Media::OptimizeOneImage (type 259): stores the size as the
    // picture's optimisation size and optimises it (on), or switches its
    // optimisation off. Until the runner is installed this runs locally.
    virtual bool optimizeOneImage(const QString &mediaGuid, bool on, int width, int height, int flags);
    // CmdImpl::Media::BrowserSetting: applies the web page parameters to the
    // item when they differ from its own (memory key, hidden and second
    // engine take no part). Until the runner is installed this runs locally.
    // CmdImpl::Media::OfficePrevNext (type 243): the previous or next page
    // of an office item. Until the runner is installed this runs locally.
    virtual bool officePrevNext(OvOfficeMedia *item, bool previous, int flags);
    // CmdImpl::Media::OfficePlayPause (type 246): starts or stops the show of
    // the office item of the id; false when there is no such item. Until the
    // runner is installed this runs locally.
    virtual bool officePlayPause(const QString &itemId, bool play, int flags);
    // CmdImpl::Media::ExcelSetting (type 233): inverted colours, automatic
    // page turning and the sheet settings of a spreadsheet item. Until the
    // runner is installed this runs locally.
    virtual bool excelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                              const ExcelClipInfo &settings, int flags);
    virtual bool browserSetting(OvBrowserMediaItem *item, const BrowserParams &params, int flags);
    // CmdImpl::Media::ModifyRovivizeRore (type 239): gives the word-art item
    // of the GUID new settings. Until the runner is installed this runs
    // locally, without undo.
    virtual bool modifyWordArt(const QString &mediaGuid, const RovivizeRore::OvRovivizeRoreInfo &info);
    // CmdImpl::Media::PptSetting (type 234): automatic turning and interval,
    // then the wanted mode (1 capture, 2 pictures) and capture resolution.
    // Until the runner is installed this runs locally.
    virtual bool pptSetting(OvPowerPointMediaItem *item, bool autoPlay, int intervalMs, int mode,
                            const QSize &resolution, int flags);
    // CmdImpl::Media::WordSetting: automatic turning, interval and inverted
    // pages. Until the runner is installed this runs locally.
    virtual bool wordSetting(OvWordImageMediaItem *item, bool autoPlay, int intervalMs, bool inverted, int flags);
    // CmdImpl::Media::TableSetting (type 238): the table item takes the
    // table edited in its editor. Until the runner is installed this runs
    // locally.
    virtual bool tableSetting(OvTableMediaItem *item, const QByteArray &tableData, int flags);
    // CmdImpl::Media::SubtitleSetting (type 230): the subtitle takes the
    // settings (undoable). Until the runner is installed this runs locally.
    virtual bool subtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record, int flags);
    // The update-thumbnail command: the picture is kept with the project
    // under the GUID and becomes the item's thumbnail, with notification.
    // Until the runner is installed this runs locally.
    virtual bool updateThumbnail(const QString &mediaGuid, const QPixmap &picture, int flags);
    // The play-list settings command: the play list of the GUID takes the
    // record whole. Until the runner is installed this runs locally.
    virtual bool playListSetting(const QString &mediaGuid, const st_PlayListParam &param, int flags);
    // CmdImpl::Media::LotteryPick (type 252): starts (true) or stops the
    // draw; the station that runs it from here draws the winner.
    virtual bool lotteryPick(OvLotteryMediaItem *item, bool start);
    // CmdImpl::Media::LotteryFinishOnce (type 254): the drawn winner, sent
    // on so every station shows the same one.
    virtual bool lotteryFinishOnce(OvLotteryMediaItem *item, const QString &name);
    virtual OvMediaGroup *addGroup(const QString &guid, const QString &name, int groupType,
                                   const QString &parentGuid, int index, int flags);
};

#include "media/OvMediaCommands.h"

#include "media/BrowserParams.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvOfficeMedia.h"

#include "media/OvImageMediaItem.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvPlayListMediaItem.h"
#include "media/OvPictureOptimize.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvTableMediaItem.h"
#include "media/OvWordImageMediaItem.h"

#include "safeobject/OvSafeObject.h"

OvMediaCommands::~OvMediaCommands() = default;

bool OvMediaCommands::remove(const QString &mediaGuid)
{
    qCWarning(lcMedia, "media item %s not removed: the content commands are not available in this build",
              qPrintable(mediaGuid));
    return false;
}

OvMediaGroup *OvMediaCommands::addGroup(const QString &, const QString &name, int, const QString &, int, int)
{
    qCWarning(lcMedia, "media group \"%s\" not added: the content commands are not available in this build",
              qPrintable(name));
    return nullptr;
}

bool OvMediaCommands::optimizeOneImage(const QString &mediaGuid, bool on, int width, int height, int)
{
    auto *item = OvSafeObject::castGet<OvImageMediaItem>(mediaGuid);
    if (!item) {
        qCWarning(lcMedia, "picture %s not optimised: no such picture item", qPrintable(mediaGuid));
        return false;
    }
    if (!on) {
        OvPictureOptimize::instance()->resetItemOpt(item);
        return true;
    }
    item->setOptSize(width, height);
    OvPictureOptimize::instance()->optimizeItem(item, width, height);
    return true;
}

bool OvMediaCommands::updateThumbnail(const QString &mediaGuid, const QPixmap &picture, int)
{
    auto *item = OvSafeObject::castGet<OvMediaItemBase>(mediaGuid);
    if (!item)
        return false;
    OvMediaManager::instance()->keepProjectPicture(mediaGuid, picture);
    item->setThumbnail(picture, true);
    return true;
}

bool OvMediaCommands::playListSetting(const QString &mediaGuid, const st_PlayListParam &param, int)
{
    auto *list = OvSafeObject::castGet<OvPlayListMediaItem>(mediaGuid);
    if (!list) {
        qCWarning(lcMedia, "play list %s not changed: no such play list", qPrintable(mediaGuid));
        return false;
    }
    list->applyParam(param);
    return true;
}

bool OvMediaCommands::browserSetting(OvBrowserMediaItem *item, const BrowserParams &params, int)
{
    if (!item)
        return false;
    if (item->parameters() != params)
        item->applyParams(params);
    return true;
}

bool OvMediaCommands::officePrevNext(OvOfficeMedia *item, bool previous, int)
{
    if (!item)
        return false;
    if (previous)
        item->previousPage();
    else
        item->nextPage();
    return true;
}

bool OvMediaCommands::modifyWordArt(const QString &mediaGuid, const RovivizeRore::OvRovivizeRoreInfo &info)
{
    auto *item = OvSafeObject::castGet<OvColofulWordMediaItem>(mediaGuid);
    if (!item) {
        qCWarning(lcMedia, "word art %s not changed: no such word-art item", qPrintable(mediaGuid));
        return false;
    }
    item->applyWordParams(info);
    return true;
}

bool OvMediaCommands::officePlayPause(const QString &itemId, bool play, int)
{
    auto *item = OvSafeObject::castGet<OvOfficeMedia>(itemId);
    if (!item) {
        qCWarning(lcMedia, "office item %s not played or paused: no such item", qPrintable(itemId));
        return false;
    }
    item->setPlaying(play);
    return true;
}

bool OvMediaCommands::excelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                                   const ExcelClipInfo &settings, int)
{
    if (!item)
        return false;
    item->setInverted(inverted);
    item->setAutoPlay(autoPlay, intervalMs);
    item->applyClipSettings(settings);
    return true;
}

bool OvMediaCommands::pptSetting(OvPowerPointMediaItem *item, bool autoPlay, int intervalMs, int mode,
                                 const QSize &resolution, int)
{
    if (!item)
        return false;
    item->applySettings(autoPlay, intervalMs, mode, resolution);
    return true;
}

bool OvMediaCommands::tableSetting(OvTableMediaItem *item, const QByteArray &tableData, int)
{
    if (!item)
        return false;
    item->applyTableData(tableData);
    return true;
}

bool OvMediaCommands::subtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record, int)
{
    if (!item)
        return false;
    item->setParams(record);
    return true;
}

bool OvMediaCommands::wordSetting(OvWordImageMediaItem *item, bool autoPlay, int intervalMs, bool inverted, int)
{
    if (!item)
        return false;
    item->applySettings(autoPlay, intervalMs, inverted);
    return true;
}

bool OvMediaCommands::lotteryPick(OvLotteryMediaItem *item, bool start)
{
    if (!item)
        return false;
    item->startOrStop(start, true);
    return true;
}

bool OvMediaCommands::lotteryFinishOnce(OvLotteryMediaItem *item, const QString &name)
{
    if (!item)
        return false;
    item->finishOnce(name);
    return true;
}

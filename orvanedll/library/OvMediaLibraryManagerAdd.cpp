// Adding media by kind: one road for every kind, which makes the item with
// the kind's creator (outside any group) and then registers it into the
// group as addItem does.
#include "library/OvMediaLibraryManager.h"

#include "library/OvLibraryLog.h"
#include "media/E_MediaType.h"
#include "media/OvBoxBodyMediaItem.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvDebugMediaItem.h"
#include "media/OvDeviceMediaItem.h"
#include "media/OvFileMediaItem.h"
#include "media/OvHttpMediaItem.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvNdiMediaItem.h"
#include "media/OvNumClockMediaItem.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/OvSOFramesMediaItem.h"
#include "media/OvScreenShotMediaItem.h"
#include "media/OvSimulateClockMediaItem.h"
#include "media/OvSpoutMediaItem.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvTableMediaItem.h"
#include "media/OvWeatherMediaItem.h"
#include "media/OvVideoPlayerLoader.h"
#include "media/OvWordImageMediaItem.h"
#include "safeobject/OvGuid.h"

#include <QDataStream>
#include <QFileInfo>

namespace {

// The kind's creator, run for a fresh GUID; names the item when a name is given.
template <class Make>
std::shared_ptr<OvMediaItemBase> make(const QString &name, Make &&creator)
{
    std::shared_ptr<OvMediaItemBase> item(creator(createGuid()));
    if (item && !name.isEmpty())
        item->setName(name, false);
    return item;
}

OvMediaItemBase *registered(OvMediaLibraryManager *manager, OvMediaGroup *group,
                            const std::shared_ptr<OvMediaItemBase> &item)
{
    if (!item)
        return nullptr;
    if (!manager->addItem(group, item)) {
        qCWarning(lcLibrary, "new %s item was not added", qUtf8Printable(item->typeId()));
        return nullptr;
    }
    return item.get();
}

} // namespace

OvMediaItemBase *OvMediaLibraryManager::addBoxBody(OvMediaGroup *group, const QString &name)
{
    return registered(this, group, make(name, [](const QString &id) { return new OvBoxBodyMediaItem(id); }));
}

OvMediaItemBase *OvMediaLibraryManager::addRovivizeRore(OvMediaGroup *group, const QString &name)
{
    return registered(this, group, make(name, [](const QString &id) { return new OvColofulWordMediaItem(id); }));
}

OvMediaItemBase *OvMediaLibraryManager::addTimer(OvMediaGroup *group, const QString &name, bool countDown)
{
    // The timer's own kind code: 1 counts down, 0 counts up.
    const int kind = countDown ? 1 : 0;
    return registered(this, group,
                      make(name, [kind](const QString &id) { return new OvCountDownMediaItem(id, kind); }));
}

OvMediaItemBase *OvMediaLibraryManager::addDebug(OvMediaGroup *group, const QString &name)
{
    return registered(this, group, make(name, [](const QString &id) {
                          auto *item = new OvDebugMediaItem(id);
                          // Hidden before it joins the group.
                          item->setVisible(false);
                          return item;
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addCaptureDevice(OvMediaGroup *group, const QString &name,
                                                         const QStringList &settings)
{
    return registered(this, group, make(name, [&settings](const QString &id) {
                          return OvDeviceMediaItem::makeDeviceItem(nullptr, id, settings);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addMediaFile(OvMediaGroup *group, const QString &, int type,
                                                     const QString &path, qint64 size)
{
    // The item is named after its file.
    return registered(this, group, make(QString(), [&](const QString &id) {
                          return OvFileMediaItem::create(nullptr, id, type, path, size);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addNetLiveStream(OvMediaGroup *group, const QString &name,
                                                         const QString &address)
{
    return registered(this, group,
                      make(name, [&address](const QString &id) { return new OvHttpMediaItem(id, address); }));
}

OvMediaItemBase *OvMediaLibraryManager::addPicture(OvMediaGroup *group, const QString &, const QString &path,
                                                   qint64 size)
{
    return registered(this, group, make(QString(), [&](const QString &id) {
                          return OvImageMediaItem::create(nullptr, id, path, size);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addNdi(OvMediaGroup *group, const QString &name, const QString &source)
{
    return registered(this, group,
                      make(name, [&source](const QString &id) { return new OvNdiMediaItem(id, source, true); }));
}

OvMediaItemBase *OvMediaLibraryManager::addNumClock(OvMediaGroup *group, const QString &name)
{
    return registered(this, group, make(name, [](const QString &id) { return new OvNumClockMediaItem(id); }));
}

OvMediaItemBase *OvMediaLibraryManager::addPictureSequence(OvMediaGroup *group, const QString &name,
                                                           const QString &folder, int fps)
{
    return registered(this, group, make(name, [&](const QString &id) {
                          return new OvSOFramesMediaItem(id, folder, fps);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addScreenShot(OvMediaGroup *group, const QString &name,
                                                      const st_ScreenShotMediaStru &record)
{
    return registered(this, group,
                      make(name, [&record](const QString &id) { return new OvScreenShotMediaItem(id, record); }));
}

OvMediaItemBase *OvMediaLibraryManager::addSimClock(OvMediaGroup *group, const QString &name)
{
    return registered(this, group,
                      make(name, [](const QString &id) { return new OvSimulateClockMediaItem(id); }));
}

OvMediaItemBase *OvMediaLibraryManager::addSpout(OvMediaGroup *group, const QString &name, const QString &sender,
                                                 int width, int height)
{
    return registered(this, group, make(name, [&](const QString &id) {
                          return new OvSpoutMediaItem(id, sender, width, height, true);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addSubtitle(OvMediaGroup *group, const QString &name,
                                                    const st_SubtitleMediaStru &record)
{
    return registered(this, group,
                      make(name, [&record](const QString &id) { return new OvSubtitleMediaItem(id, record); }));
}

OvMediaItemBase *OvMediaLibraryManager::addWeather(OvMediaGroup *group, const QString &name)
{
    return registered(this, group, make(name, [](const QString &id) {
                          auto *item = new OvWeatherMediaItem(id);
                          item->queryWeather();
                          return item;
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addTable(OvMediaGroup *group, const QString &name)
{
    return registered(this, group, make(name, [](const QString &id) { return new OvTableMediaItem(id); }));
}

OvMediaItemBase *OvMediaLibraryManager::addWebBrowser(OvMediaGroup *group, const QString &name,
                                                      const BrowserParams &params)
{
    return registered(this, group,
                      make(name, [&params](const QString &id) { return new OvBrowserMediaItem(id, params); }));
}

OvMediaItemBase *OvMediaLibraryManager::addLottery(OvMediaGroup *group, const QString &name)
{
    return registered(this, group, make(name, [](const QString &id) { return new OvLotteryMediaItem(id); }));
}

OvMediaItemBase *OvMediaLibraryManager::addOfficeFile(OvMediaGroup *group, const QString &, int type,
                                                      const QString &path, qint64 size, const QByteArray &settings)
{
    if (type == MT_PowerPoint && hasItemWithPath(path)) {
        qCInfo(lcLibrary, "presentation %s is already in the library", qUtf8Printable(path));
        return nullptr;
    }
    // Named after its file; the document opens when the item initialises.
    return registered(this, group, make(QString(), [&](const QString &id) -> OvOfficeMedia * {
                          OvOfficeMedia *item = nullptr;
                          if (type == MT_PowerPoint)
                              item = new OvPowerPointMediaItem(id, path, OvVideoPlayerLoader::instance()->displaySize());
                          else if (type == MT_Word)
                              item = new OvWordImageMediaItem(id, path);
                          else if (type == MT_Excel)
                              item = new OvExcelMediaItem(id, path);
                          if (!item) {
                              qCWarning(lcLibrary, "no office item of type %#x", type);
                              return nullptr;
                          }
                          item->record()->size = size >= 0 ? size : QFileInfo(path).size();
                          if (!settings.isEmpty()) {
                              QDataStream stream(settings);
                              stream.setVersion(QDataStream::Qt_5_12);
                              item->readExtraSettings(stream);
                          }
                          return item;
                      }));
}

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
#include "safeobject/OvSafeObjectRegistry.h"

#include <QDataStream>
#include <QFileInfo>

namespace {

// The kind's creator, run for the id (a fresh GUID when empty); names the
// item when a name is given. A taken id makes nothing: a second object under
// a GUID would take the GUID's registration from the first when it goes.
template <class Make>
std::shared_ptr<OvMediaItemBase> make(const QString &id, const QString &name, Make &&creator)
{
    if (!id.isEmpty() && OvSafeObjectRegistry::instance()->contains(id)) {
        qCWarning(lcLibrary, "media item %s is already in the library; no second item is made", qUtf8Printable(id));
        return nullptr;
    }
    std::shared_ptr<OvMediaItemBase> item(creator(id.isEmpty() ? createGuid() : id));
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

OvMediaItemBase *OvMediaLibraryManager::addBoxBody(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group, make(id, name, [](const QString &guid) { return new OvBoxBodyMediaItem(guid); }));
}

OvMediaItemBase *OvMediaLibraryManager::addRovivizeRore(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group, make(id, name, [](const QString &guid) { return new OvColofulWordMediaItem(guid); }));
}

OvMediaItemBase *OvMediaLibraryManager::addTimer(OvMediaGroup *group, const QString &name, bool countDown, const QString &id)
{
    // The timer's own kind code: 1 counts down, 0 counts up.
    const int kind = countDown ? 1 : 0;
    // A named timer skips the walk over every timer for a free default name
    // (adding thousands walked them thousands of times).
    return registered(this, group, make(id, name, [kind, &name](const QString &guid) {
                          return new OvCountDownMediaItem(guid, kind, name);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addDebug(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group, make(id, name, [](const QString &guid) {
                          auto *item = new OvDebugMediaItem(guid);
                          // Hidden before it joins the group.
                          item->setVisible(false);
                          return item;
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addCaptureDevice(OvMediaGroup *group, const QString &name,
                                                         const QStringList &settings, const QString &id)
{
    return registered(this, group, make(id, name, [&settings](const QString &guid) {
                          return OvDeviceMediaItem::makeDeviceItem(nullptr, guid, settings);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addMediaFile(OvMediaGroup *group, const QString &, int type,
                                                     const QString &path, qint64 size, const QString &id)
{
    // The item is named after its file.
    return registered(this, group, make(id, QString(), [&](const QString &guid) {
                          return OvFileMediaItem::create(nullptr, guid, type, path, size);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addNetLiveStream(OvMediaGroup *group, const QString &name,
                                                         const QString &address, const QString &id)
{
    return registered(this, group,
                      make(id, name, [&address](const QString &guid) { return new OvHttpMediaItem(guid, address); }));
}

OvMediaItemBase *OvMediaLibraryManager::addPicture(OvMediaGroup *group, const QString &, const QString &path,
                                                   qint64 size, const QString &id)
{
    return registered(this, group, make(id, QString(), [&](const QString &guid) {
                          return OvImageMediaItem::create(nullptr, guid, path, size);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addNdi(OvMediaGroup *group, const QString &name, const QString &source, const QString &id)
{
    return registered(this, group,
                      make(id, name, [&source](const QString &guid) { return new OvNdiMediaItem(guid, source, true); }));
}

OvMediaItemBase *OvMediaLibraryManager::addNumClock(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group, make(id, name, [](const QString &guid) { return new OvNumClockMediaItem(guid); }));
}

OvMediaItemBase *OvMediaLibraryManager::addPictureSequence(OvMediaGroup *group, const QString &name,
                                                           const QString &folder, int fps, const QString &id)
{
    return registered(this, group, make(id, name, [&](const QString &guid) {
                          return new OvSOFramesMediaItem(guid, folder, fps);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addScreenShot(OvMediaGroup *group, const QString &name,
                                                      const st_ScreenShotMediaStru &record, const QString &id)
{
    return registered(this, group,
                      make(id, name, [&record](const QString &guid) { return new OvScreenShotMediaItem(guid, record); }));
}

OvMediaItemBase *OvMediaLibraryManager::addSimClock(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group,
                      make(id, name, [](const QString &guid) { return new OvSimulateClockMediaItem(guid); }));
}

OvMediaItemBase *OvMediaLibraryManager::addSpout(OvMediaGroup *group, const QString &name, const QString &sender,
                                                 int width, int height, const QString &id)
{
    return registered(this, group, make(id, name, [&](const QString &guid) {
                          return new OvSpoutMediaItem(guid, sender, width, height, true);
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addSubtitle(OvMediaGroup *group, const QString &name,
                                                    const st_SubtitleMediaStru &record, const QString &id)
{
    return registered(this, group,
                      make(id, name, [&record](const QString &guid) { return new OvSubtitleMediaItem(guid, record); }));
}

OvMediaItemBase *OvMediaLibraryManager::addWeather(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group, make(id, name, [](const QString &guid) {
                          auto *item = new OvWeatherMediaItem(guid);
                          item->queryWeather();
                          return item;
                      }));
}

OvMediaItemBase *OvMediaLibraryManager::addTable(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group, make(id, name, [](const QString &guid) { return new OvTableMediaItem(guid); }));
}

OvMediaItemBase *OvMediaLibraryManager::addWebBrowser(OvMediaGroup *group, const QString &name,
                                                      const BrowserParams &params, const QString &id)
{
    return registered(this, group,
                      make(id, name, [&params](const QString &guid) { return new OvBrowserMediaItem(guid, params); }));
}

OvMediaItemBase *OvMediaLibraryManager::addLottery(OvMediaGroup *group, const QString &name, const QString &id)
{
    return registered(this, group, make(id, name, [](const QString &guid) { return new OvLotteryMediaItem(guid); }));
}

OvMediaItemBase *OvMediaLibraryManager::addOfficeFile(OvMediaGroup *group, const QString &, int type,
                                                      const QString &path, qint64 size, const QByteArray &settings, const QString &id)
{
    if (type == MT_PowerPoint && hasItemWithPath(path)) {
        qCInfo(lcLibrary, "presentation %s is already in the library", qUtf8Printable(path));
        return nullptr;
    }
    // Named after its file; the document opens when the item initialises.
    return registered(this, group, make(id, QString(), [&](const QString &guid) -> OvOfficeMedia * {
                          OvOfficeMedia *item = nullptr;
                          if (type == MT_PowerPoint)
                              item = new OvPowerPointMediaItem(guid, path, OvVideoPlayerLoader::instance()->displaySize());
                          else if (type == MT_Word)
                              item = new OvWordImageMediaItem(guid, path);
                          else if (type == MT_Excel)
                              item = new OvExcelMediaItem(guid, path);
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

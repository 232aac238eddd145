#include "media/OvBrowserMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvBrowserDispacher.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvOfficeServer.h"
#include "media/OvRunnerReplies.h"
#include "media/st_MediaInfoStru.h"

#include "interfaces/MemoryImageRequest.h"
#include "msgbus/OvMsgEngine.h"

#include <QPixmap>

static const OvMediaTypeRegistration browserItemMaker(MT_Browser, &OvBrowserMediaItem::createFromPack);

namespace {
const QString streamKey = QStringLiteral("browserStream");
}

OvBrowserMediaItem::OvBrowserMediaItem(const QString &id, const BrowserParams &given, OvOfficeServer *hub,
                                       const OvWebFrameReader::Layout &layout)
    : OvCoreImageMediaItemBase(MT_Browser, id, tr("网页")), memory(id), layout(layout), reader(layout),
      params(given)
{
    if (params.pageSize == QSize(0, 0))
        params.pageSize = QSize(1920, 1080);
    qRegisterMetaType<BrowserParams>("BrowserParams");
    setInitState(IS_Initialising);
    if (!hub) {
        fail(tr("网页渲染服务未启动"));
        return;
    }
    dispatcher = hub->browserLink(params);
    connect(dispatcher.get(), &OvBrowserDispacher::transDone, this, &OvBrowserMediaItem::transDone);
    connect(dispatcher.get(), &OvBrowserDispacher::loadFinished, this, &OvBrowserMediaItem::onLoadFinished);
    connect(dispatcher.get(), &OvBrowserDispacher::settingDone, this, &OvBrowserMediaItem::settingDone);
}

OvBrowserMediaItem::OvBrowserMediaItem(const QString &id, const BrowserParams &params)
    : OvBrowserMediaItem(id, params, OvOfficeServer::instance())
{
}

OvBrowserMediaItem::~OvBrowserMediaItem()
{
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
    if (dispatcher)
        dispatcher->quit();
    QMutexLocker lock(&readerMutex);
    memory.detach();
}

OvMediaItemBase *OvBrowserMediaItem::createFromPack(OvDataPack pack)
{
    const QString id = pack.value(QStringLiteral("resourceid")).toString();
    BrowserParams params = BrowserParams::fromBase64Text(pack.value(streamKey).toString());
    params.memoryKey = id;
    auto *item = new OvBrowserMediaItem(id, params);
    item->setName(pack.value(QStringLiteral("name")).toString(), false);
    return item;
}

OvBrowserMediaItem *OvBrowserMediaItem::create(const QString &id, const BrowserParams &params, OvMediaGroup *group)
{
    BrowserParams keyed = params;
    keyed.memoryKey = id;
    auto *item = new OvBrowserMediaItem(id, keyed);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

void OvBrowserMediaItem::fail(const QString &reason)
{
    qCWarning(lcMedia) << "web page" << safeId() << "failed:" << reason;
    record()->excp = reason;
    setInitState(IS_Failed);
}

void OvBrowserMediaItem::transDone(int result, const QString &reason)
{
    if (result != 0) {
        fail(reason);
        return;
    }
    QSize pageSize;
    if (!OvRunnerReplies::parseBrowserReady(reason, &pageSize)) {
        fail(tr("网页渲染进程的回复无效: %1").arg(reason.left(64)));
        return;
    }
    {
        QMutexLocker lock(&readerMutex);
        if (!memory.attach(QSharedMemory::ReadWrite) || memory.size() < layout.segmentBytes()) {
            qCWarning(lcMedia) << "web page shared memory:" << memory.errorString() << "size" << memory.size();
            memory.detach();
            lock.unlock();
            fail(tr("attach shared memory failed!"));
            return;
        }
    }
    setTypeId(QStringLiteral("ovmedia/browser"));
    record()->width = pageSize.width();
    record()->height = pageSize.height();
    setInitState(IS_Ready);
}

void OvBrowserMediaItem::onLoadFinished(const QString &title, const QImage &image, const QString &url)
{
    if (!image.isNull()) {
        record()->width = image.width();
        record()->height = image.height();
        setThumbnail(QPixmap::fromImage(image), true);
    }
    {
        QMutexLocker lock(&paramsMutex);
        params.currentAddress = url;
    }
    record()->path = url;
    setName(title, true);
    // Posted with the item as a watched sender, not a bare pointer: the
    // item may be gone when the message is handled.
    OvMsgEngine::instance()->sendMessage(this, pageLoadedMessage, safeId(), true);
}

void OvBrowserMediaItem::settingDone(const BrowserParams &received)
{
    activeChanged(isActive());
    BrowserParams updated = parameters();
    updated.takeSettingsFrom(received);
    record()->width = updated.pageSize.width();
    record()->height = updated.pageSize.height();
    OvMediaCommands::instance()->browserSetting(this, updated, OvMediaCommands::defaultSyncFlags);
}

void OvBrowserMediaItem::applyParams(const BrowserParams &given)
{
    BrowserParams updated;
    {
        QMutexLocker lock(&paramsMutex);
        params.takeSettingsFrom(given);
        updated = params;
    }
    if (dispatcher)
        dispatcher->updateParams(updated);
}

BrowserParams OvBrowserMediaItem::parameters() const
{
    QMutexLocker lock(&paramsMutex);
    return params;
}

void OvBrowserMediaItem::enterSetting()
{
    if (dispatcher)
        dispatcher->enterSetting();
}

void OvBrowserMediaItem::toPack(OvDataPack pack)
{
    record()->path = path();
    pack.setValue(streamKey, parameters().toBase64Text());
    OvCoreImageMediaItemBase::toPack(pack);
}

void OvBrowserMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack own;
    toPack(own);
    if (!pack.differs(own))
        return;
    setPath(pack.value(QStringLiteral("path")).toString());
    setName(pack.value(QStringLiteral("name")).toString(), true);
    BrowserParams given = BrowserParams::fromBase64Text(pack.value(streamKey).toString());
    given.memoryKey = pack.value(QStringLiteral("resourceid")).toString();
    applyParams(given);
}

QString OvBrowserMediaItem::path() const
{
    return parameters().currentAddress;
}

void OvBrowserMediaItem::setPath(const QString &address)
{
    // The address becomes ours when the runner reports the page loaded.
    if (dispatcher)
        dispatcher->changeUrl(address);
}

QPixmap OvBrowserMediaItem::icon() const
{
    const QPixmap own = OvCoreImageMediaItemBase::icon();
    return own.isNull() ? QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_wangluoshipin.png")) : own;
}

void OvBrowserMediaItem::activeChanged(bool active)
{
    if (dispatcher)
        dispatcher->setMute(!active);
}

void OvBrowserMediaItem::pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request)
{
    const int state = initState();
    if (state == IS_Initialising || state == IS_Failed) {
        OvCoreImageMediaItemBase::pushImage(core, request);
        return;
    }
    if (!request)
        return;
    QMutexLocker lock(&readerMutex);
    bool askWhole = false;
    OvWebFrameReader::Guard guard{[this] { memory.lock(); }, [this] { memory.unlock(); }};
    reader.read(static_cast<uchar *>(memory.data()), memory.isAttached() ? memory.size() : 0,
                request->fullPictureWanted != 0, request, &askWhole, guard);
    if (askWhole) {
        QPointer<OvBrowserMediaItem> self(this);
        QMetaObject::invokeMethod(this, [self] {
            if (self && self->dispatcher)
                self->dispatcher->requestWholeImage();
        }, Qt::QueuedConnection);
    }
}

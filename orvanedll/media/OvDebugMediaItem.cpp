#include "media/OvDebugMediaItem.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include "interfaces/IOrvaneRenderDebug.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"

#include <QCoreApplication>

static const OvMediaTypeRegistration debugItemMaker(MT_Debug, &OvDebugMediaItem::createFromPack);

OvDebugMediaItem::OvDebugMediaItem(const QString &guid)
    : OvCoreFileMediaItemBase(MT_Debug, guid, QCoreApplication::translate("OvDebugMediaItem", "调试"))
{
    setTypeId(OvMediaTypeTable::typeId(MT_Debug));
    setIconPath(OvMediaTypeTable::iconPath(MT_Debug));
    setTypeColor(QColor(11, 195, 117, 255));
    setCoreReleasedHandler([this](IOrvaneRenderObject *core) { deleteCoreMedia(core); });
    // The removal runs later on the main thread and finds the item by GUID,
    // so it never touches an item that is already gone.
    setIdleHandler([](OvCoreMediaCreator *creator) {
        const QString guid = static_cast<OvDebugMediaItem *>(creator)->safeId();
        InvokerHelper::postAction(InvokerHelper::instance(), [guid] { OvMediaCommands::instance()->remove(guid); });
    });
}

OvDebugMediaItem::~OvDebugMediaItem()
{
    OvSafeObject::invalidate(this);
    setIdleHandler(nullptr);
    releaseAllCores();
}

OvDebugMediaItem *OvDebugMediaItem::createInGroup(OvMediaGroup *group, const QString &guid)
{
    auto *item = new OvDebugMediaItem(guid);
    item->setVisible(false);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvDebugMediaItem::createFromPack(OvDataPack pack)
{
    st_MediaInfoStru record;
    record.unpack(pack);
    auto *item = new OvDebugMediaItem(record.resourceid);
    item->setVisible(false);
    return item;
}

IOrvaneRenderObject *OvDebugMediaItem::createCoreMedia(int)
{
    IOrvaneRenderDebug *overlay = nullptr;
    IVideoPlayerCOM *videoPlayer = player();
    if (!videoPlayer)
        qCWarning(lcMedia, "no debug overlay: the player object is not available");
    else if (FAILED(videoPlayer->CreateRenderDebug(&overlay)))
        overlay = nullptr;
    if (overlay) {
        {
            QMutexLocker lock(&m_overlaysMutex);
            m_overlays.insert(overlay);
        }
        openCore(overlay);
    }
    setInitState(IS_Ready);
    return overlay;
}

bool OvDebugMediaItem::deleteCoreMedia(IOrvaneRenderObject *core)
{
    {
        QMutexLocker lock(&m_overlaysMutex);
        if (!m_overlays.remove(core))
            return false;
    }
    // Only overlays this item made are in the set, so the cast is exact.
    auto *overlay = static_cast<IOrvaneRenderDebug *>(core);
    if (IVideoPlayerCOM *videoPlayer = player())
        videoPlayer->RemoveRenderDebug(overlay);
    overlay->Release();
    return true;
}

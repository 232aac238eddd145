#include "displays/OvMonitorItem.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvDeforMergeManager.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvMonitorSendInputs.h"
#include "displays/OvMonitorSender.h"
#include "displays/OvScreenItem.h"
#include "displays/W6MonitorItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "singleton/Instance.h"
#include "stage/OvRenderRectBase.h"

#include "containers/OvPrefetch.h"

#include <QEvent>
#include <QHostAddress>

OvMonitorItem::OvMonitorItem(const QString &guid, QObject *)
    : OvMonitorItem(guid, Unpublished{})
{
    setSafeId(guid);
}

OvMonitorItem::OvMonitorItem(const QString &guid, Unpublished)
    : info(std::make_shared<st_MonitorInfoStru>())
{
    info->guid = guid;
}

OvMonitorItem::~OvMonitorItem()
{
    OvSafeObject::invalidate(this);
    // Deleted while shown (its registry went): the window must not keep it.
    if (OvAnalogMonitor *window = analogMonitor)
        window->bindOutput(nullptr);
    // The manager keys its tuple by this item: it must not outlive it there.
    if (auto *manager = Instance<OvDeforMergeManager>::instance())
        manager->removeWatchData(this);
}

OvMonitorItem *MonitorAllocator(const QString &guid)
{
    return new OvMonitorItem(guid);
}

void OvMonitorItem::askAhead(const QList<OvMonitorItem *> &items, int at)
{
    constexpr int ahead = OvPrefetch::Ahead;
    if (at + 2 * ahead < items.size())
        OvPrefetch::read(items.at(at + 2 * ahead));
    if (at + ahead < items.size())
        askForInfo(items.at(at + ahead));
}

void OvMonitorItem::askForInfo(const OvMonitorItem *item)
{
    if (item)
        OvPrefetch::readSpan(item->info.get(), sizeof(st_MonitorInfoStru));
}

void OvMonitorItem::packdata(OvDataPack pack)
{
    info->toPack(pack);
}

void OvMonitorItem::setInfo(const st_MonitorInfoStru &record)
{
    // The base part only: the record keeps its dynamic type and W6 fields.
    static_cast<st_MonitorInfoStru &>(*info) = record;
    takeDeforMergeFromRecord();
}

void OvMonitorItem::takeDeforMergeFromRecord()
{
    auto *manager = Instance<OvDeforMergeManager>::instance();
    if (!manager)
        return;
    if (info->deformation.isEmpty() && info->merge.isEmpty()) {
        if (manager->hasTuple(this))
            manager->removeWatchData(this);
        return;
    }
    manager->watchDeforMergeTuple(this, info->deformation, info->merge);
    if (info->transform == DeforMerge) {
        const QList<OvRenderRectBase *> rects = canvasToWindowRects();
        for (OvRenderRectBase *rect : rects)
            manager->updateMonitorDeforMergeView(this, rect);
    }
}

void OvMonitorItem::setWdith(int width)
{
    info->width = float(width);
}

void OvMonitorItem::setHeight(int height)
{
    info->height = float(height);
}

bool OvMonitorItem::isBindPort() const
{
    return info->iBindPort != -1;
}

void OvMonitorItem::setBindPort(int port)
{
    info->iBindPort = port;
}

int OvMonitorItem::getBindPort() const
{
    return info->iBindPort;
}

bool OvMonitorItem::isRemoteAddress(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return false;
    QHostAddress host(text);
    // "address:port" names the same machine as its address.
    if (host.isNull() && text.count(QLatin1Char(':')) == 1)
        host = QHostAddress(text.section(QLatin1Char(':'), 0, 0));
    return !host.isLoopback();
}

bool OvMonitorItem::isRemote() const
{
    return isRemoteAddress(info->address);
}

void OvMonitorItem::setTransform(E_ScreenTransformMode mode)
{
    // Walked as a const list: looping over the returned temporary detaches
    // it, which for the empty list of a new item is an allocation each time.
    applyTransform(mode, canvasToWindowRects());
}

void OvMonitorItem::applyTransform(E_ScreenTransformMode mode, const QList<OvRenderRectBase *> &rects)
{
    for (OvRenderRectBase *rect : rects) {
        rect->setDeforMergeEnable(mode == DeforMerge);
        rect->setSpecialShapedEnable(mode == SpecialShaped);
    }
    info->transform = mode;
}

E_ScreenTransformMode OvMonitorItem::transform() const
{
    return E_ScreenTransformMode(info->transform);
}

bool OvMonitorItem::isScreen() const
{
    return dynamic_cast<const OvScreenItem *>(this) != nullptr;
}

bool OvMonitorItem::isW6() const
{
    return dynamic_cast<const W6MonitorItem *>(this) != nullptr;
}

bool OvMonitorItem::isW2() const
{
    return info->iW2Output >= 0;
}

QSize OvMonitorItem::getRealSize() const
{
    return QSize(int(info->width), int(info->height));
}

bool OvMonitorItem::isLocked() const
{
    return info->locked;
}

void OvMonitorItem::setLocked(bool locked)
{
    if (info->locked == locked)
        return;
    info->locked = locked;
    if (OvRenderRectBase *first = getRenderRectAt(0))
        first->setLocked(locked, true);
}

QList<OvRenderRectBase *> OvMonitorItem::canvasToWindowRects() const
{
    return getRenderRectList([](OvRenderRectBase *rect) {
        return rect->info().group == st_RenderRectInfo::GroupCanvasToWindow;
    });
}

void OvMonitorItem::customEvent(QEvent *event)
{
    if (event->type() == QEvent::Type(canvasRemovedMessage))
        rebuildSpoutInputs();
    event->accept();
}

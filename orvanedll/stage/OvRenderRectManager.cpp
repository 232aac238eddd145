#include "stage/OvRenderRectManager.h"

#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectWindowDelegate.h"

#include "media/OvRenderRectOwner.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace {

void sendAtOnce(OvRenderRectBase *rect, int message)
{
    OvMsgEngine::instance()->sendPointer(rect, message, std::shared_ptr<void>(rect, [](void *) {}), false);
}

} // namespace

OvRenderRectManager::OvRenderRectManager() = default;

OvRenderRectManager::~OvRenderRectManager() = default;

OvRenderRectBase *OvRenderRectManager::addRenderRect(const st_RenderRectInfo &info)
{
    auto rect = std::make_shared<OvRenderRectBase>(info);
    rect->setSafeId(createGuid());
    return registerRect(std::move(rect));
}

OvRenderRectBase *OvRenderRectManager::addRenderRectDelegate(const st_RenderRectInfo &info)
{
    auto rect = std::make_shared<OvRenderRectWindowDelegate>(info);
    rect->setSafeId(createGuid());
    return registerRect(std::move(rect));
}

QList<OvRenderRectBase *> OvRenderRectManager::addRenderRects(const std::vector<st_RenderRectInfo> &infos,
                                                             const Prepare &prepare)
{
    const int count = int(infos.size());
    std::vector<std::shared_ptr<OvRenderRectBase>> made;
    made.reserve(infos.size());
    OvSafeObjectRegistry::instance()->reserve(count);
    for (int i = 0; i < count; ++i) {
        auto rect = std::make_shared<OvRenderRectBase>(infos[size_t(i)]);
        rect->setSafeId(createGuid());
        if (prepare)
            prepare(i, rect.get());
        made.push_back(std::move(rect));
    }
    QList<OvRenderRectBase *> rects;
    rects.reserve(count);
    QWriteLocker locker(&m_lock);
    for (std::shared_ptr<OvRenderRectBase> &rect : made) {
        rects.append(rect.get());
        enter(std::move(rect));
    }
    return rects;
}

OvRenderRectBase *OvRenderRectManager::registerRect(std::shared_ptr<OvRenderRectBase> rect)
{
    OvRenderRectBase *raw = rect.get();
    QWriteLocker locker(&m_lock);
    enter(std::move(rect));
    return raw;
}

void OvRenderRectManager::enter(std::shared_ptr<OvRenderRectBase> rect)
{
    OvRenderRectBase *raw = rect.get();
    m_alive.insert(raw, raw->id());
    if (IOrvaneRenderItem *item = raw->renderItem())
        m_rects.insert(item, std::move(rect));
    else
        m_itemless.insert(raw->id(), std::move(rect));
}

OvRenderRectBase *OvRenderRectManager::getRenderRectByRenderItem(IOrvaneRenderItem *item) const
{
    return getSharedRenderRectByRenderItem(item).get();
}

std::shared_ptr<OvRenderRectBase> OvRenderRectManager::getSharedRenderRectByRenderItem(IOrvaneRenderItem *item) const
{
    if (!item)
        return {};
    QReadLocker locker(&m_lock);
    return m_rects.value(item);
}

// The predicates are plain tests of a rectangle, asked under the read lock
// (which a predicate that looks something up here may take again): copying
// every rectangle's share out first cost more than the tests, and a window
// of a layout asks for its views many times over.
QList<OvRenderRectBase *> OvRenderRectManager::getRenderRectList(const Predicate &predicate) const
{
    QList<OvRenderRectBase *> chosen;
    if (!predicate)
        return chosen;
    QReadLocker locker(&m_lock);
    for (const auto &rect : m_rects)
        if (predicate(rect.get()))
            chosen.append(rect.get());
    for (const auto &rect : m_itemless)
        if (predicate(rect.get()))
            chosen.append(rect.get());
    return chosen;
}

QList<OvRenderRectBase *> OvRenderRectManager::getRenderRectListOfGroup(int group) const
{
    return getRenderRectList([group](OvRenderRectBase *rect) { return rect->info().group == group; });
}

void OvRenderRectManager::removeRenderRect(OvRenderRectBase *rect)
{
    if (!rect)
        return;
    sendAtOnce(rect, MsgAboutToRemove);
    OvSafeObject::invalidate(rect);
    if (OvRenderRectOwner *owner = rect->info().owner) {
        owner->removeRenderRect(rect);
        rect->info().owner = nullptr;
    }
    IOrvaneRenderItem *item = rect->renderItem();
    const int id = rect->id();
    rect->destroy();
    // The registry's share is held until the last message is out, so that
    // its receivers still see a rectangle (already destroyed) at the address.
    std::shared_ptr<OvRenderRectBase> kept;
    {
        QWriteLocker locker(&m_lock);
        if (item && m_rects.value(item).get() == rect)
            kept = m_rects.take(item);
        else if (m_itemless.value(id).get() == rect)
            kept = m_itemless.take(id);
        if (m_alive.value(rect, 0) == id)
            m_alive.remove(rect);
    }
    sendAtOnce(rect, MsgRemoved);
}

void OvRenderRectManager::removeRenderRect(const Predicate &predicate)
{
    removeRenderRects(getRenderRectList(predicate));
}

void OvRenderRectManager::removeRenderRects(const QList<OvRenderRectBase *> &rects)
{
    for (OvRenderRectBase *rect : rects)
        removeRenderRect(rect);
}

void OvRenderRectManager::removeRenderRectByOwner(OvRenderRectOwner *owner)
{
    if (owner)
        removeRenderRects(owner->getRenderRectList(nullptr));
}

bool OvRenderRectManager::renderRectExisted(const OvRenderRectBase *rect, int id) const
{
    QReadLocker locker(&m_lock);
    const auto found = m_alive.constFind(rect);
    return found != m_alive.constEnd() && found.value() == id;
}

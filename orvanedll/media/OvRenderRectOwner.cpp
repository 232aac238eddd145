#include "media/OvRenderRectOwner.h"


OvRenderRectOwner::OvRenderRectOwner() = default;

OvRenderRectOwner::~OvRenderRectOwner() = default;

bool OvRenderRectOwner::addRenderRect(OvRenderRectBase *rect)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (rect)
        m_rects.append(rect);
    return true;
}

bool OvRenderRectOwner::removeRenderRect(OvRenderRectBase *rect)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    m_rects.removeOne(rect);
    return true;
}

OvRenderRectBase *OvRenderRectOwner::findRenderRect(const Predicate &predicate) const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    for (OvRenderRectBase *rect : m_rects)
        if (!predicate || predicate(rect))
            return rect;
    return nullptr;
}

OvRenderRectBase *OvRenderRectOwner::getRenderRectAt(int index) const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_rects.value(index, nullptr);
}

QList<OvRenderRectBase *> OvRenderRectOwner::getRenderRectList(const Predicate &predicate) const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (!predicate)
        return m_rects;
    QList<OvRenderRectBase *> chosen;
    for (OvRenderRectBase *rect : m_rects)
        if (predicate(rect))
            chosen.append(rect);
    return chosen;
}

int OvRenderRectOwner::renderCount() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_rects.size();
}

#include "media/OvRenderRectOwner.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

OvRenderRectOwner::OvRenderRectOwner() : m_lock(std::make_unique<QRecursiveMutex>()) {}

OvRenderRectOwner::~OvRenderRectOwner() = default;

bool OvRenderRectOwner::addRenderRect(OvRenderRectBase *rect)
{
    QMutexLocker locker(m_lock.get());
    if (rect)
        m_rects.append(rect);
    return true;
}

bool OvRenderRectOwner::removeRenderRect(OvRenderRectBase *rect)
{
    QMutexLocker locker(m_lock.get());
    m_rects.removeOne(rect);
    return true;
}

OvRenderRectBase *OvRenderRectOwner::findRenderRect(const Predicate &predicate) const
{
    QMutexLocker locker(m_lock.get());
    for (OvRenderRectBase *rect : m_rects)
        if (!predicate || predicate(rect))
            return rect;
    return nullptr;
}

OvRenderRectBase *OvRenderRectOwner::getRenderRectAt(int index) const
{
    QMutexLocker locker(m_lock.get());
    return m_rects.value(index, nullptr);
}

QList<OvRenderRectBase *> OvRenderRectOwner::getRenderRectList(const Predicate &predicate) const
{
    QMutexLocker locker(m_lock.get());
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
    QMutexLocker locker(m_lock.get());
    return m_rects.size();
}

#pragma once
// The list of render rectangles of an object that shows something through
// them (a canvas, a stage, a program, a placed media object, a media item,
// an output, a view). The list does not own its rectangles: they are made
// and removed through the rectangle manager; a rectangle joins its owner's
// list when it is made and leaves it when the manager removes it.
//
// Every operation takes the owner's recursive mutex; the owner calls out
// while holding it only into the predicates it is given.
#include <QList>

#include <functional>
#include <memory>
#include <mutex>

class OvRenderRectBase;

class OvRenderRectOwner
{
public:
    using Predicate = std::function<bool(OvRenderRectBase *)>;

    OvRenderRectOwner();
    virtual ~OvRenderRectOwner();
    OvRenderRectOwner(const OvRenderRectOwner &) = delete;
    OvRenderRectOwner &operator=(const OvRenderRectOwner &) = delete;

    // Appends; always true. The rectangle's constructor calls it for its owner.
    virtual bool addRenderRect(OvRenderRectBase *rect);
    // Removes the first occurrence, if any; always true. The manager calls it.
    virtual bool removeRenderRect(OvRenderRectBase *rect);

    // The first rectangle the predicate accepts (an empty one accepts any).
    OvRenderRectBase *findRenderRect(const Predicate &predicate) const;
    // The rectangle at the index, or null.
    OvRenderRectBase *getRenderRectAt(int index) const;
    // A copy of the rectangles the predicate accepts (an empty one: all).
    QList<OvRenderRectBase *> getRenderRectList(const Predicate &predicate) const;
    // The list itself.
    QList<OvRenderRectBase *> &getRenderRectList() { return m_rects; }
    int renderCount() const;

private:
    // Held in place: every media item owns a list, and a mutex made on the
    // heap would cost each item an allocation.
    mutable std::recursive_mutex m_lock;
    QList<OvRenderRectBase *> m_rects;
};

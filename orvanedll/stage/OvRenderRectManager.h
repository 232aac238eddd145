#pragma once
// The process-wide registry of render rectangles: every rectangle is made
// and removed through it, and a render item the player core reports is
// turned back into its rectangle here. Rectangles are kept by their render
// item; rectangles the core gave no render item are kept apart by id, so
// that registering one never releases another.
//
// A kept rectangle pointer is only asked about together with the id the
// rectangle had (renderRectExisted): an address may be reused by a later
// rectangle, an id never is.
//
// Made and removed on the main thread; look-ups from any thread (reads
// under the read lock, changes under the write lock).
#include "stage/st_RenderRectInfo.h"

#include "singleton/Instance.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>

#include <functional>
#include <memory>
#include <vector>

class OvRenderRectBase;

class OvRenderRectManager : public QObject, public Instance<OvRenderRectManager>
{
public:
    // Sent at once around a removal, with the rectangle as sender and
    // payload: receivers drop their references on the first.
    enum Message { MsgAboutToRemove = 1277, MsgRemoved = 1278 };
    using Predicate = std::function<bool(OvRenderRectBase *)>;
    using Prepare = std::function<void(int index, OvRenderRectBase *rect)>;

    bool deleteAtRelease = true;

    OvRenderRectManager();
    ~OvRenderRectManager() override;

    OvRenderRectBase *addRenderRect(const st_RenderRectInfo &info);
    // A rectangle of each record, in order, each made as addRenderRect makes
    // one (its id, GUID, render item and owner's list), but entered into the
    // GUID index and this registry together: the tables make room for the
    // whole batch once and each lock is taken once, where thousands of
    // views made one by one took them thousands of times. `prepare` runs on
    // each rectangle as soon as it is made, before the next one is: for the
    // rectangle's own settings (name, flags), since none of the batch is
    // registered before all are made.
    QList<OvRenderRectBase *> addRenderRects(const std::vector<st_RenderRectInfo> &infos,
                                             const Prepare &prepare = {});
    // A rectangle drawn in a view's window coordinates but edited in canvas
    // coordinates (OvRenderRectWindowDelegate).
    OvRenderRectBase *addRenderRectDelegate(const st_RenderRectInfo &info);

    OvRenderRectBase *getRenderRectByRenderItem(IOrvaneRenderItem *item) const;
    std::shared_ptr<OvRenderRectBase> getSharedRenderRectByRenderItem(IOrvaneRenderItem *item) const;
    // The registered rectangles the predicate accepts (an empty one: none).
    QList<OvRenderRectBase *> getRenderRectList(const Predicate &predicate) const;
    QList<OvRenderRectBase *> getRenderRectListOfGroup(int group) const;

    void removeRenderRect(OvRenderRectBase *rect);
    void removeRenderRect(const Predicate &predicate);
    void removeRenderRects(const QList<OvRenderRectBase *> &rects);
    void removeRenderRectByOwner(OvRenderRectOwner *owner);

    // Whether the rectangle with that id is still registered at that address.
    bool renderRectExisted(const OvRenderRectBase *rect, int id) const;

private:
    OvRenderRectBase *registerRect(std::shared_ptr<OvRenderRectBase> rect);
    // With the write lock held.
    void enter(std::shared_ptr<OvRenderRectBase> rect);

    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QMap<IOrvaneRenderItem *, std::shared_ptr<OvRenderRectBase>> m_rects;
    QMap<int, std::shared_ptr<OvRenderRectBase>> m_itemless;   // by id
    QHash<const OvRenderRectBase *, int> m_alive;              // address to id
};

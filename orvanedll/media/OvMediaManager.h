#pragma once
// The media library's manager as the media items reach it. The media library
// installs its manager here; until then the built-in one keeps the registry of
// core objects (so that player-core events find their creators), knows no
// items and no groups, and cannot clone pre-plans.
//
// Entrance items are made only through the manager: it holds the pass key of
// OvEntranceMeidaItem::create.
#include "media/FriendAccess.h"
#include "media/OvCoreCallGate.h"
#include "media/OvEntranceMeidaItem.h"
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QPixmap>
#include <QMap>
#include <QPointer>

#include <functional>
#include <mutex>

struct IOrvaneRenderObject;
class OvCoreMediaCreator;
class OvMediaGroup;
class OvMediaItemBase;

class OvMediaManager : public OvInstalledSeam<OvMediaManager>
{
public:
    static OvMediaManager *instance() { return shared(); }

    virtual ~OvMediaManager();

    // Which creator made a core object; a core object already registered
    // keeps its first creator while that creator lives.
    virtual void registerCore(IOrvaneRenderObject *core, OvCoreMediaCreator *creator);
    virtual void unregisterCore(IOrvaneRenderObject *core);
    // The creator of the core object, or null (also once it is gone). The
    // player core's threads use callCreatorOfCore instead.
    virtual OvCoreMediaCreator *creatorOfCore(IOrvaneRenderObject *core) const;
    virtual QList<IOrvaneRenderObject *> registeredCores() const;
    // Runs `call` with the creator of the core object, on this thread; false
    // when the core object is not registered. Unregistering the core object
    // waits for such calls, so a creator that unregisters its cores before it
    // goes is never called while it is destroyed.
    bool callCreatorOfCore(IOrvaneRenderObject *core, const std::function<void(OvCoreMediaCreator *)> &call);

    // Every registered item whose kind matches the mask.
    virtual QList<OvMediaItemBase *> mediaItemsOfType(int typeMask) const;
    // Whether an item of the kinds in the mask already plays the path
    // ("/" and "\\" taken as one).
    virtual bool containsEntry(const QString &path, int typeMask) const;
    // The first group of the group type.
    virtual OvMediaGroup *groupOfType(int groupType) const;
    // Duplicates a pre-plan item into the group; false when it could not.
    virtual bool clonePrePlanInto(OvMediaItemBase *prePlan, OvMediaGroup *group);
    // The item now plays another path (the item reports it after the
    // change), so that a library indexing items by path finds it again.
    virtual void itemPathChanged(OvMediaItemBase *item, const QString &oldPath);
    // The picture the open project keeps under the GUID, and keeping one
    // there; without a project nothing is kept and the picture is null.
    virtual QPixmap projectPicture(const QString &guid) const;
    // The files of the pre-plan that play the media take its play time and
    // name again (a play list whose entries changed).
    virtual void refreshPrePlanEntries(OvMediaItemBase *prePlan, OvMediaItemBase *media);
    // The files of every pre-plan that play the media take its size again
    // (a picture switched to or from its optimised copy).
    virtual void refreshPrePlanFileSizes(OvMediaItemBase *media);
    virtual void keepProjectPicture(const QString &guid, const QPixmap &picture);
    // The trait word of a media type (what it may do in a program); the
    // built-in manager knows no kinds and answers 0.
    virtual int typeTraits(int mediaType) const
    {
        (void)mediaType;
        return 0;
    }

    // Calls each entrance creator once, in insertion order, when the group
    // is empty.
    void fillEntranceGroup(OvMediaGroup *group);
    // The one road to OvEntranceMeidaItem::create.
    OvMediaItemBase *createEntranceItem(const st_EntryMeidaInfo &info, OvMediaGroup *group, const QString &id,
                                        OvEntranceMeidaItem::Instancer instancer);

protected:
    // unregisterCore calls it once the core object left the registry.
    void waitForCallsOnCore(IOrvaneRenderObject *core) { m_coreCalls.waitIdle(core); }

private:
    OvCoreCallGate m_coreCalls;
    mutable std::mutex m_coreMutex;
    QMap<IOrvaneRenderObject *, QPointer<OvCoreMediaCreator>> m_cores;
};

#pragma once
// A party that shows media: it takes core objects from creators, gives them
// back take by take, and may follow creators' states. Program file items,
// play lists, pre-plans and items that follow a parent item are users.
//
// Lock order: the user's cores mutex, then the creator's lock. Both mutexes
// of the user are recursive, so the creator's handlers may call back into it.
// Takes are given back with neither held: the creator then waits for a call
// to this user in progress on another thread, which may lock them. The call
// is entered with the creator while the mutex is still held, so that a
// creator destroyed meanwhile waits for it.
// They are the standard ones: Qt's recursive mutex allocates its state, and
// every media item is a user.
#include <QList>
#include <QMap>

#include <mutex>
#include <vector>

struct IOrvaneRenderObject;
class OvCoreMediaCreator;

class OvCoreMediaUser
{
public:
    OvCoreMediaUser();
    virtual ~OvCoreMediaUser();
    OvCoreMediaUser(const OvCoreMediaUser &) = delete;
    OvCoreMediaUser &operator=(const OvCoreMediaUser &) = delete;

    // Takes a share of an existing core object of the creator.
    virtual IOrvaneRenderObject *takeCore(OvCoreMediaCreator *creator, IOrvaneRenderObject *core, int previewMode);
    // Has the creator make a new core object for this user.
    virtual IOrvaneRenderObject *createCore(OvCoreMediaCreator *creator, int previewMode);
    // Starts following the creator's states.
    virtual void attach(OvCoreMediaCreator *creator);
    // Gives one take of the core object back; a creator this user holds
    // nothing of is ignored.
    virtual bool releaseCore(OvCoreMediaCreator *creator, IOrvaneRenderObject *core);
    // Stops following the creator's states.
    virtual bool detach(OvCoreMediaCreator *creator);
    // Gives every take back and stops following every creator.
    virtual bool releaseAll();
    virtual bool holds(OvCoreMediaCreator *creator) const;
    // The creator is being destroyed: its takes and states are no longer
    // this user's to give back or follow.
    void forgetCreator(OvCoreMediaCreator *creator);
    // A play state or core event of a held core object.
    virtual void notify(IOrvaneRenderObject *core, int &state);
    virtual void onInitStateChanged(OvCoreMediaCreator *creator, int &state);
    virtual void onSourceStateChanged(OvCoreMediaCreator *creator, int &state);

    // The core objects taken from the creator, one entry per take.
    QList<IOrvaneRenderObject *> heldCores(OvCoreMediaCreator *creator) const;
    QList<OvCoreMediaCreator *> followedCreators() const;

private:
    mutable std::recursive_mutex m_coresMutex;
    // Every take in the order taken: most users hold one core of one
    // creator, which a list of pairs keeps in one allocation.
    struct Take
    {
        OvCoreMediaCreator *creator;
        IOrvaneRenderObject *core;
    };
    std::vector<Take> m_takes;
    bool holdsLocked(const OvCoreMediaCreator *creator) const;
    mutable std::recursive_mutex m_creatorsMutex;
    QList<OvCoreMediaCreator *> m_followed;
};

#pragma once
// Makes the player-core objects that play one medium, lends each of them to
// every party that shows the medium (the users) and hands it back to the
// player core when its last user gives it back. Every media item and group is
// one; a QRunnable so that the media library can run its initialisation on a
// pool thread.
//
// A user is listed once per take, and every take holds a reference on the
// core object. A core object therefore stays a valid object for as long as a
// user holds a take of it, also after releaseAllCores has handed it back to
// the player core; the user's later releaseCore drops the take and its
// reference and changes nothing else.
//
// Handlers (core created, core released, idle) run after the creator's lock
// is released, so they may call back into the creator.
//
// States are told to the users one telling at a time, under a guard that
// removeUser waits for: a user that stops following is not called after
// removeUser returned, whatever thread changes the state. A user that gives
// back its last take and follows nothing here is likewise not called once
// releaseCore returned: it waits for a call to that user in progress on
// another thread (never for the rest of the telling, and never for a call
// on its own thread). A user must therefore give its takes back without
// holding a lock that its handlers take. A creator destroyed meanwhile on
// another thread waits for those calls to return.
#include "media/E_MediaType.h"
#include "media/OvCoreCallGate.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QRunnable>

#include <atomic>
#include <functional>
#include <mutex>

struct IOrvaneRenderObject;
struct OvCoreEventRecord;
class OvCoreMediaUser;

class OvCoreMediaCreator : public QObject, public QRunnable
{
    Q_OBJECT
public:
    using IdleHandler = std::function<void(OvCoreMediaCreator *)>;
    using CoreHandler = std::function<void(IOrvaneRenderObject *)>;
    using UserPredicate = std::function<bool(OvCoreMediaUser *)>;

    OvCoreMediaCreator();
    ~OvCoreMediaCreator() override;

    // QRunnable: runs initialize.
    void run() override;

    // Sets the init state to 3; kinds override it to probe their media.
    virtual bool initialize();
    // Delivers at once the events already posted to this object.
    virtual void flushPostedEvents();
    // Lends a core object of this creator to a further user; null for a null
    // user or a core object that is not this creator's. A non-zero preview
    // mode of the core object is switched to the requested one first.
    virtual IOrvaneRenderObject *shareCore(OvCoreMediaUser *user, IOrvaneRenderObject *core, int previewMode);
    // Makes a new core object for the user; null for a null user or when the
    // kind made none.
    virtual IOrvaneRenderObject *createCoreFor(OvCoreMediaUser *user, int previewMode);
    // One take of the core object given back by the user.
    virtual void releaseCore(OvCoreMediaUser *user, IOrvaneRenderObject *core);
    // Start and stop following the creator's states.
    virtual void addUser(OvCoreMediaUser *user);
    virtual void removeUser(OvCoreMediaUser *user);
    // A user's releaseCore or removeUser call into this creator, from the
    // moment the user still lists the creator until the call returned: the
    // creator's destruction waits for the calls entered on other threads.
    void enterUserRelease();
    void leaveUserRelease();

    // The kind's own work on its core objects.
    virtual IOrvaneRenderObject *createCoreMedia(int previewMode) = 0;
    virtual long openCore(IOrvaneRenderObject *core) = 0;
    virtual bool deleteCoreMedia(IOrvaneRenderObject *core) = 0;
    virtual void onCoreStateChanged(IOrvaneRenderObject *core, int &state) = 0;

    // Hands every core object back to the player core, whoever holds it.
    virtual void releaseAllCores();

    virtual int initState() const;
    virtual int sourceState() const;
    virtual QList<OvCoreMediaUser *> usersOfCore(IOrvaneRenderObject *core) const;
    virtual QList<OvCoreMediaUser *> allCoreUsers() const;
    virtual bool isCoreUser(OvCoreMediaUser *user) const;
    virtual bool hasCores() const;
    virtual bool hasUsers() const;
    // The observers.
    virtual QList<OvCoreMediaUser *> users() const;
    // The first user of the core object (of any core object when it is null)
    // that the predicate accepts.
    virtual OvCoreMediaUser *findCoreUser(IOrvaneRenderObject *core, const UserPredicate &predicate) const;
    virtual void setInitState(int state);
    virtual void setSourceState(int state);
    // Tells the current init state again, once to each user, core users too.
    void retellInitState();

    void setIdleHandler(IdleHandler handler);
    void setCoreReleasedHandler(CoreHandler handler);
    void setCoreCreatedHandler(CoreHandler handler);

    // The core objects in key order; the first is the item's "first core".
    QList<IOrvaneRenderObject *> cores() const;
    IOrvaneRenderObject *firstCore() const;

signals:
    void initStateChangedSignal();
    void sourceStateChangedSignal();

protected:
    void customEvent(QEvent *event) override;
    // A constructor's first init state: nobody follows an object that is
    // still being made, so there is no one to tell.
    void startInState(int state) { m_initState.store(state); }

    // Lists a take of a core object (and holds its reference); kinds that
    // share one core object among all users add their takes with this.
    void addTake(IOrvaneRenderObject *core, OvCoreMediaUser *user);
    void forgetUsers();
    void runCoreCreatedHandler(IOrvaneRenderObject *core);
    void runIdleHandlerIfIdle();
    // Runs `use` on the users of one core object with the lock held for
    // reading, so that none of them gives the core back meanwhile. `use`
    // must not call back into the creator.
    template <class Use>
    auto withCoreUsers(IOrvaneRenderObject *core, Use &&use) const
    {
        QReadLocker lock(&m_lock);
        return use(m_cores.value(core));
    }

private:
    using TakeTable = QMap<IOrvaneRenderObject *, QList<OvCoreMediaUser *>>;

    void onCoreState(IOrvaneRenderObject *core, int state);
    void onCoreEvent(const OvCoreEventRecord &record);
    bool holdsCore(OvCoreMediaUser *user, IOrvaneRenderObject *core) const;
    OvCoreMediaUser *selfAsUser();
    // Observers only; observers then one entry per take; each user once.
    enum class Told { Observers, ObserversAndTakes, EachUserOnce };
    template <class Tell>
    void tellUsers(Told whom, Tell &&tell);
    // Whether a change of the init state would reach anyone: an observer or
    // a connection to its signal.
    bool hasStateListeners() const;
    // With the lock held: whether the user holds a take of a live core.
    bool holdsAnyCore(OvCoreMediaUser *user) const;
    // Whether the user is still listed; when it is, its call is entered in
    // the gate in the same step, so that a release sees it.
    bool enterIfListed(OvCoreMediaUser *user, bool coreUsersToo);
    static bool dropTake(TakeTable &table, IOrvaneRenderObject *core, OvCoreMediaUser *user, bool *lastTake);

    mutable QReadWriteLock m_lock;
    TakeTable m_cores;
    // Takes of core objects that releaseAllCores handed back; they keep their
    // references until their users give them back.
    TakeTable m_handedBack;
    QList<OvCoreMediaUser *> m_observers;
    // Held while users are told of a state; recursive, as a told user may
    // change this creator's states or stop following it.
    std::recursive_mutex m_tellMutex;
    // The calls of tellings in progress, keyed by the user called.
    OvCoreCallGate m_userCalls;
    std::atomic<int> m_initState{IS_Ready};
    std::atomic<int> m_sourceState{SS_Present};
    IdleHandler m_idleHandler;
    CoreHandler m_coreReleasedHandler;
    CoreHandler m_coreCreatedHandler;
};

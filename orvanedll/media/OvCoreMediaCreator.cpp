#include "media/OvCoreMediaCreator.h"

#include <algorithm>

#include "media/OvCoreEventRecord.h"
#include "media/OvCoreMediaUser.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"

#include "interfaces/IOrvaneMedia.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QMetaMethod>

#include <memory>

OvCoreMediaCreator::OvCoreMediaCreator()
{
    setAutoDelete(false);
    // Core states (1616) and events (1617) are sent to the creator of the
    // core alone (sendMessageTo), never published: a creator subscribes to
    // nothing, which keeps a project of thousands of items off the bus.
    m_coreReleasedHandler = [this](IOrvaneRenderObject *core) { deleteCoreMedia(core); };
}

namespace {

// The users' releases in progress, keyed by creator. It outlives every
// creator: a release leaves it after the creator may have gone.
OvCoreCallGate &userReleases()
{
    static auto *gate = new OvCoreCallGate;
    return *gate;
}

} // namespace

OvCoreMediaCreator::~OvCoreMediaCreator()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    forgetUsers();
    // A user that gave a take back or stopped following just before may
    // still be in releaseCore or removeUser on another thread. Every such
    // call entered while its user still listed this creator, which
    // forgetUsers has just synchronised with.
    userReleases().waitIdle(this);
}

void OvCoreMediaCreator::enterUserRelease()
{
    userReleases().enter(this);
}

void OvCoreMediaCreator::leaveUserRelease()
{
    userReleases().leave(this);
}

void OvCoreMediaCreator::forgetUsers()
{
    // Users that outlive this creator (a program torn down after the media
    // library at shut-down) must not call back into it.
    QList<OvCoreMediaUser *> users;
    {
        QWriteLocker lock(&m_lock);
        users = m_observers;
        for (const TakeTable *table : {&m_cores, &m_handedBack})
            for (const QList<OvCoreMediaUser *> &takers : *table)
                users += takers;
        m_observers.clear();
    }
    std::sort(users.begin(), users.end());
    users.erase(std::unique(users.begin(), users.end()), users.end());
    for (OvCoreMediaUser *user : users)
        user->forgetCreator(this);
}

void OvCoreMediaCreator::run()
{
    initialize();
}

bool OvCoreMediaCreator::initialize()
{
    setInitState(IS_Ready);
    return true;
}

void OvCoreMediaCreator::flushPostedEvents()
{
    QCoreApplication::sendPostedEvents(this);
}

IOrvaneRenderObject *OvCoreMediaCreator::shareCore(OvCoreMediaUser *user, IOrvaneRenderObject *core, int previewMode)
{
    if (!user)
        return nullptr;
    // The preview mode is asked before the ownership test, as callers that
    // hold a core object of another creator rely on.
    if (auto *media = dynamic_cast<IOrvaneMedia *>(core)) {
        int32_t current = 0;
        media->GetVideoPreviewMode(&current);
        if (current != 0 && current != previewMode)
            media->SetVideoPreviewMode(previewMode);
    }
    QWriteLocker lock(&m_lock);
    const auto found = m_cores.find(core);
    if (found == m_cores.end())
        return nullptr;
    core->AddRef();
    found->append(user);
    return core;
}

IOrvaneRenderObject *OvCoreMediaCreator::createCoreFor(OvCoreMediaUser *user, int previewMode)
{
    if (!user)
        return nullptr;
    IOrvaneRenderObject *core = createCoreMedia(previewMode);
    if (!core)
        return nullptr;
    OvMediaManager::instance()->registerCore(core, this);
    addTake(core, user);
    runCoreCreatedHandler(core);
    return core;
}

void OvCoreMediaCreator::addTake(IOrvaneRenderObject *core, OvCoreMediaUser *user)
{
    QWriteLocker lock(&m_lock);
    core->AddRef();
    m_cores[core].append(user);
}

bool OvCoreMediaCreator::dropTake(TakeTable &table, IOrvaneRenderObject *core, OvCoreMediaUser *user, bool *lastTake)
{
    const auto found = table.find(core);
    if (found == table.end())
        return false;
    const int index = found->indexOf(user);
    if (index < 0)
        return false;
    found->removeAt(index);
    *lastTake = found->isEmpty();
    if (*lastTake)
        table.erase(found);
    return true;
}

void OvCoreMediaCreator::releaseCore(OvCoreMediaUser *user, IOrvaneRenderObject *core)
{
    if (!user || !core)
        return;
    bool tookLive = false;
    bool tookHandedBack = false;
    bool lastTake = false;
    bool unlisted = false;
    CoreHandler released;
    {
        QWriteLocker lock(&m_lock);
        tookLive = dropTake(m_cores, core, user, &lastTake);
        if (!tookLive) {
            bool lastHandedBack = false;
            tookHandedBack = dropTake(m_handedBack, core, user, &lastHandedBack);
        }
        if (tookLive && lastTake)
            released = m_coreReleasedHandler;
        unlisted = tookLive && !m_observers.contains(user) && !holdsAnyCore(user);
    }
    // A telling on another thread may be calling the user that now holds
    // nothing here; it may go away once this returns.
    if (unlisted)
        m_userCalls.waitIdle(user);
    if (tookLive && lastTake) {
        OvMediaManager::instance()->unregisterCore(core);
        if (released)
            released(core);
    }
    // The take's own reference goes last, so the handler above still works
    // on a live object.
    if (tookLive || tookHandedBack)
        core->Release();
    runIdleHandlerIfIdle();
}

void OvCoreMediaCreator::addUser(OvCoreMediaUser *user)
{
    QWriteLocker lock(&m_lock);
    if (!m_observers.contains(user))
        m_observers.append(user);
}

void OvCoreMediaCreator::removeUser(OvCoreMediaUser *user)
{
    {
        QWriteLocker lock(&m_lock);
        m_observers.removeOne(user);
    }
    // A telling in progress on another thread may still hold the user in its
    // list; the user may go away once this returns.
    { std::lock_guard<std::recursive_mutex> telling(m_tellMutex); }
    runIdleHandlerIfIdle();
}

void OvCoreMediaCreator::runIdleHandlerIfIdle()
{
    IdleHandler idle;
    {
        QReadLocker lock(&m_lock);
        if (!m_cores.isEmpty() || !m_observers.isEmpty())
            return;
        idle = m_idleHandler;
    }
    if (idle)
        idle(this);
}

void OvCoreMediaCreator::runCoreCreatedHandler(IOrvaneRenderObject *core)
{
    CoreHandler created;
    {
        QReadLocker lock(&m_lock);
        created = m_coreCreatedHandler;
    }
    if (created)
        created(core);
}

void OvCoreMediaCreator::releaseAllCores()
{
    QList<IOrvaneRenderObject *> handedBack;
    {
        QWriteLocker lock(&m_lock);
        for (auto it = m_cores.cbegin(); it != m_cores.cend(); ++it) {
            handedBack.append(it.key());
            m_handedBack[it.key()].append(it.value());
        }
        m_cores.clear();
    }
    for (IOrvaneRenderObject *core : handedBack) {
        OvMediaManager::instance()->unregisterCore(core);
        deleteCoreMedia(core);
    }
}

int OvCoreMediaCreator::initState() const
{
    return m_initState.load();
}

int OvCoreMediaCreator::sourceState() const
{
    return m_sourceState.load();
}

QList<OvCoreMediaUser *> OvCoreMediaCreator::usersOfCore(IOrvaneRenderObject *core) const
{
    QReadLocker lock(&m_lock);
    return m_cores.value(core);
}

QList<OvCoreMediaUser *> OvCoreMediaCreator::allCoreUsers() const
{
    QReadLocker lock(&m_lock);
    QList<OvCoreMediaUser *> all;
    for (const QList<OvCoreMediaUser *> &takes : m_cores)
        all.append(takes);
    return all;
}

bool OvCoreMediaCreator::isCoreUser(OvCoreMediaUser *user) const
{
    QReadLocker lock(&m_lock);
    for (const QList<OvCoreMediaUser *> &takes : m_cores)
        if (takes.contains(user))
            return true;
    return false;
}

bool OvCoreMediaCreator::hasCores() const
{
    QReadLocker lock(&m_lock);
    return !m_cores.isEmpty();
}

bool OvCoreMediaCreator::hasUsers() const
{
    QReadLocker lock(&m_lock);
    return !m_observers.isEmpty();
}

QList<OvCoreMediaUser *> OvCoreMediaCreator::users() const
{
    QReadLocker lock(&m_lock);
    return m_observers;
}

OvCoreMediaUser *OvCoreMediaCreator::findCoreUser(IOrvaneRenderObject *core, const UserPredicate &predicate) const
{
    const QList<OvCoreMediaUser *> candidates = core ? usersOfCore(core) : allCoreUsers();
    for (OvCoreMediaUser *user : candidates)
        if (predicate && predicate(user))
            return user;
    return nullptr;
}

void OvCoreMediaCreator::setInitState(int state)
{
    // The state it has already, with nobody to tell, shows nowhere: a new
    // item made in its starting state is entered without the telling.
    if (m_initState.exchange(state) == state && !hasStateListeners())
        return;
    tellUsers(Told::Observers, [this](OvCoreMediaUser *user) {
        int current = initState();
        user->onInitStateChanged(this, current);
    });
    emit initStateChangedSignal();
}

bool OvCoreMediaCreator::hasStateListeners() const
{
    static const QMetaMethod initStateSignal = QMetaMethod::fromSignal(&OvCoreMediaCreator::initStateChangedSignal);
    if (isSignalConnected(initStateSignal))
        return true;
    // Asked for every item that enters the library: no copy of the list.
    QReadLocker lock(&m_lock);
    return !m_observers.isEmpty();
}

void OvCoreMediaCreator::retellInitState()
{
    tellUsers(Told::EachUserOnce, [this](OvCoreMediaUser *user) {
        int current = initState();
        user->onInitStateChanged(this, current);
    });
}

void OvCoreMediaCreator::setSourceState(int state)
{
    m_sourceState.store(state);
    tellUsers(Told::ObserversAndTakes, [this](OvCoreMediaUser *user) {
        int current = sourceState();
        user->onSourceStateChanged(this, current);
    });
    emit sourceStateChangedSignal();
}

template <class Tell>
void OvCoreMediaCreator::tellUsers(Told whom, Tell &&tell)
{
    std::lock_guard<std::recursive_mutex> telling(m_tellMutex);
    QList<OvCoreMediaUser *> told = users();
    const bool coreUsersToo = whom != Told::Observers;
    if (coreUsersToo)
        for (OvCoreMediaUser *user : allCoreUsers())
            if (whom == Told::ObserversAndTakes || !told.contains(user))
                told.append(user);
    // Read through a const view: the list shares the observers' copy, and
    // a detach would cost an allocation each time a state is told.
    for (OvCoreMediaUser *user : qAsConst(told)) {
        // A told user may have made another one stop following.
        if (!enterIfListed(user, coreUsersToo))
            continue;
        tell(user);
        m_userCalls.leave(user);
    }
}

bool OvCoreMediaCreator::enterIfListed(OvCoreMediaUser *user, bool coreUsersToo)
{
    QReadLocker lock(&m_lock);
    if (!m_observers.contains(user) && !(coreUsersToo && holdsAnyCore(user)))
        return false;
    m_userCalls.enter(user);
    return true;
}

bool OvCoreMediaCreator::holdsAnyCore(OvCoreMediaUser *user) const
{
    for (const QList<OvCoreMediaUser *> &takes : m_cores)
        if (takes.contains(user))
            return true;
    return false;
}

void OvCoreMediaCreator::setIdleHandler(IdleHandler handler)
{
    QWriteLocker lock(&m_lock);
    m_idleHandler = std::move(handler);
}

void OvCoreMediaCreator::setCoreReleasedHandler(CoreHandler handler)
{
    QWriteLocker lock(&m_lock);
    m_coreReleasedHandler = std::move(handler);
}

void OvCoreMediaCreator::setCoreCreatedHandler(CoreHandler handler)
{
    QWriteLocker lock(&m_lock);
    m_coreCreatedHandler = std::move(handler);
}

QList<IOrvaneRenderObject *> OvCoreMediaCreator::cores() const
{
    QReadLocker lock(&m_lock);
    return m_cores.keys();
}

IOrvaneRenderObject *OvCoreMediaCreator::firstCore() const
{
    QReadLocker lock(&m_lock);
    return m_cores.isEmpty() ? nullptr : m_cores.firstKey();
}

bool OvCoreMediaCreator::holdsCore(OvCoreMediaUser *user, IOrvaneRenderObject *core) const
{
    QReadLocker lock(&m_lock);
    const auto found = m_cores.constFind(core);
    return found != m_cores.constEnd() && found->contains(user);
}

OvCoreMediaUser *OvCoreMediaCreator::selfAsUser()
{
    return dynamic_cast<OvCoreMediaUser *>(this);
}

void OvCoreMediaCreator::customEvent(QEvent *event)
{
    const int type = int(event->type());
    if (type == OvMediaMessage::CoreState) {
        auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        const OvCoreStatePayload *payload = message ? message->valueAs<OvCoreStatePayload>() : nullptr;
        if (payload)
            onCoreState(payload->first, payload->second);
        else
            qCWarning(lcMedia, "core state message without a core object and state");
    } else if (type == OvMediaMessage::CoreEvent) {
        auto *message = dynamic_cast<OvDataEvent *>(event);
        const auto *record = message ? static_cast<const OvCoreEventRecord *>(message->data()) : nullptr;
        if (record)
            onCoreEvent(*record);
        else
            qCWarning(lcMedia, "core event message without a record");
    }
    QObject::customEvent(event);
}

void OvCoreMediaCreator::onCoreState(IOrvaneRenderObject *core, int state)
{
    {
        QReadLocker lock(&m_lock);
        if (!m_cores.contains(core))
            return;
    }
    onCoreStateChanged(core, state);
    OvCoreMediaUser *self = selfAsUser();
    for (OvCoreMediaUser *user : usersOfCore(core)) {
        if (user == self || !holdsCore(user, core))
            continue;
        user->notify(core, state);
    }
}

void OvCoreMediaCreator::onCoreEvent(const OvCoreEventRecord &record)
{
    IOrvaneRenderObject *core = record.core;
    {
        QReadLocker lock(&m_lock);
        if (!m_cores.contains(core))
            return;
    }
    int kind = record.kind;
    for (OvCoreMediaUser *user : usersOfCore(core))
        if (holdsCore(user, core))
            user->notify(core, kind);

    // The core pointer travels as an identity only; the events do not own it.
    const std::shared_ptr<void> pointer(static_cast<void *>(core), [](void *) {});
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (record.kind == 8)
        bus->sendPointer(OvMediaMessage::CoreEventNotice, pointer, true);
    else if (record.kind == 9 && record.value != -1)
        bus->sendText(OvMediaMessage::CoreEventPublished, pointer, QByteArray::number(record.value), true);
    else if (record.kind == 11 && record.value == -1)
        bus->sendPointer(OvMediaMessage::CoreEventEnded, pointer, true);
}

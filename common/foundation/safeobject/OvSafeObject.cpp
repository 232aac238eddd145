#include "safeobject/OvSafeObject.h"

#include "logging/OvLogging.h"

#include <QThread>

#include <algorithm>

// One read handle's hold on the item's read lock. It outlives the item when
// the item had to drop the hold itself (destroyed by the holding thread).
struct OvSafeObject::ReadTicket
{
    std::mutex mutex;
    OvSafeObject *object = nullptr; // null once the hold is released
    Qt::HANDLE thread = nullptr;    // the thread that took the read lock
};

OvSafeObject::OvSafeObject() = default;

OvSafeObject::~OvSafeObject()
{
    // Items that invalidate themselves first (most do) left the registry
    // there already: once is enough.
    if (m_inRegistry.load(std::memory_order_acquire))
        OvSafeObjectRegistry::instance()->remove(safeId(), this);
    releaseOwnReadHandles("~OvSafeObject");
    if (QReadWriteLock *lock = m_lock.load(std::memory_order_acquire)) {
        if (!lock->tryLockForWrite()) {
            qCWarning(lcOrvane, "OvSafeObject %s destroyed while other threads read it; "
                                "its derived parts are already gone",
                      qPrintable(safeId()));
            lock->lockForWrite();
        }
        lock->unlock();
        delete lock;
    }
    std::lock_guard<std::mutex> readersGone(m_ticketMutex); // see waitForReaders
}

QReadWriteLock *OvSafeObject::readWriteLock() const
{
    QReadWriteLock *lock = m_lock.load(std::memory_order_acquire);
    if (lock)
        return lock;
    // Two threads taking a new item's lock at once: one lock is kept.
    auto *made = new QReadWriteLock(QReadWriteLock::Recursive);
    if (m_lock.compare_exchange_strong(lock, made, std::memory_order_acq_rel))
        return made;
    delete made;
    return lock;
}

void OvSafeObject::setSafeId(const QString &guid)
{
    OvSafeObjectRegistry *registry = OvSafeObjectRegistry::instance();
    // An item without an id is in no entry and has no readers (a reader
    // finds an item only through its entry, and dropping the id waited for
    // the last one), so its first id needs neither the removal nor the wait:
    // every new item takes this way once.
    bool hadId = false;
    {
        std::lock_guard<std::mutex> lock(m_idMutex);
        hadId = !m_safeId.isEmpty();
    }
    if (hadId || hasReadTickets()) {
        registry->remove(safeId(), this);
        waitForReaders("OvSafeObject::setSafeId");
    }
    {
        std::lock_guard<std::mutex> lock(m_idMutex);
        m_safeId = guid;
    }
    if (!guid.isEmpty())
        registry->insert(guid, this);
}

QString OvSafeObject::safeId() const
{
    std::lock_guard<std::mutex> lock(m_idMutex);
    return m_safeId;
}

bool OvSafeObject::hasSafeId(const QString &guid) const
{
    std::lock_guard<std::mutex> lock(m_idMutex);
    return m_safeId == guid;
}

bool OvSafeObject::hasReadTickets()
{
    std::lock_guard<std::mutex> lock(m_ticketMutex);
    return !m_readTickets.empty();
}

void OvSafeObject::invalidate(OvSafeObject *object)
{
    if (!object)
        return;
    OvSafeObjectRegistry::instance()->remove(object->safeId(), object);
    object->waitForReaders("OvSafeObject::invalidate");
}

std::shared_ptr<OvSafeObject> OvSafeObject::makeReadHandle()
{
    lockForRead();
    auto ticket = std::make_shared<ReadTicket>();
    ticket->object = this;
    ticket->thread = QThread::currentThreadId();
    {
        std::lock_guard<std::mutex> lock(m_ticketMutex);
        m_readTickets.push_back(ticket);
    }
    return std::shared_ptr<OvSafeObject>(this, [ticket](OvSafeObject *) { releaseReadHandle(*ticket); });
}

void OvSafeObject::releaseReadHandle(ReadTicket &ticket)
{
    std::lock_guard<std::mutex> hold(ticket.mutex);
    OvSafeObject *object = ticket.object;
    if (!object)
        return; // the item released this hold when it was destroyed
    if (ticket.thread != QThread::currentThreadId()) {
        // A recursive read lock can only be released by the thread that took it.
        qCCritical(lcOrvane, "OvSafeObject %s: read handle released on another thread than the one "
                             "that acquired it; the read lock stays held",
                   qPrintable(object->safeId()));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(object->m_ticketMutex);
        auto &tickets = object->m_readTickets;
        tickets.erase(std::remove_if(tickets.begin(), tickets.end(),
                                     [&ticket](const std::shared_ptr<ReadTicket> &t) { return t.get() == &ticket; }),
                      tickets.end());
    }
    ticket.object = nullptr;
    object->unlock();
}

// Waiting for the write lock while this thread still holds a read handle of
// the item would never end. Such holds are released here (and the fault is
// reported) so that only other threads' readers are waited for.
void OvSafeObject::releaseOwnReadHandles(const char *operation)
{
    const Qt::HANDLE self = QThread::currentThreadId();
    std::vector<std::shared_ptr<ReadTicket>> own;
    {
        std::lock_guard<std::mutex> lock(m_ticketMutex);
        auto split = std::stable_partition(m_readTickets.begin(), m_readTickets.end(),
                                           [self](const std::shared_ptr<ReadTicket> &t) { return t->thread != self; });
        own.assign(split, m_readTickets.end());
        m_readTickets.erase(split, m_readTickets.end());
    }
    if (own.empty())
        return;
    qCCritical(lcOrvane, "%s: the calling thread still holds %d read handle(s) of OvSafeObject %s; "
                         "they no longer hold its lock",
               operation, int(own.size()), qPrintable(safeId()));
    Q_ASSERT_X(false, operation, "the calling thread still holds a read handle of this safe object");
    for (const std::shared_ptr<ReadTicket> &ticket : own) {
        std::lock_guard<std::mutex> hold(ticket->mutex);
        if (ticket->object) {
            ticket->object = nullptr;
            unlock();
        }
    }
}

void OvSafeObject::waitForReaders(const char *operation)
{
    releaseOwnReadHandles(operation);
    // No lock yet: no thread has read the item. One that takes the lock
    // from now on comes after this wait, as it would after a write lock
    // taken and let go here.
    if (QReadWriteLock *lock = m_lock.load(std::memory_order_acquire)) {
        lock->lockForWrite();
        lock->unlock();
    }
    // Readers let go of their ticket under this mutex before they unlock, so
    // taking it here orders their reads before whatever the caller does next
    // in a way thread checkers can see (they cannot look into Qt's lock).
    std::lock_guard<std::mutex> readersGone(m_ticketMutex);
}

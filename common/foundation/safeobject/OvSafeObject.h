#pragma once
// Base of every item that commands, station messages and queued closures
// address by GUID text. The item is its own recursive read-write lock; readers
// that found it through the registry hold its read lock, and an item that
// leaves (invalidate, a new id, destruction) first leaves the registry and
// then waits until those readers are gone.
//
// The lock is made when a thread first takes it: most items of a large
// library are made, listed and dropped by their owner alone, and a recursive
// lock costs allocations and system calls to make and to destroy. An item
// whose lock was never made has never had a reader to wait for.
//
// Destruction waits in this base destructor, after the derived parts are
// already gone. A derived class whose members readers use therefore calls
// OvSafeObject::invalidate(this) first in its own destructor.
#include "safeobject/OvSafeObjectRegistry.h"

#include <QReadWriteLock>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class OvSafeObject
{
public:
    OvSafeObject();
    virtual ~OvSafeObject();
    OvSafeObject(const OvSafeObject &) = delete;
    OvSafeObject &operator=(const OvSafeObject &) = delete;

    // The item's recursive read-write lock, for QReadLocker and QWriteLocker.
    QReadWriteLock *readWriteLock() const;
    void lockForRead() { readWriteLock()->lockForRead(); }
    bool tryLockForRead() { return readWriteLock()->tryLockForRead(); }
    void lockForWrite() { readWriteLock()->lockForWrite(); }
    bool tryLockForWrite() { return readWriteLock()->tryLockForWrite(); }
    void unlock() { readWriteLock()->unlock(); }

    // Moves the item to a new GUID: leaves the registry under the old one,
    // waits for current readers, then enters under the new one (an empty id
    // leaves the item unregistered).
    virtual void setSafeId(const QString &guid);
    QString safeId() const;
    // Whether the item carries the GUID now, without a copy of its id.
    bool hasSafeId(const QString &guid) const;

    // Takes the item out of the registry and waits for its readers; the owner
    // may still use it, commands can no longer find it.
    static void invalidate(OvSafeObject *object);

    // The registered item of the GUID as T, or null (unknown GUID, not a T).
    template <class T>
    static T *castGet(const QString &guid)
    {
        return OvSafeObjectRegistry::instance()->withObject(
            guid, "OvSafeObject::castGet", [](OvSafeObject *object) { return dynamic_cast<T *>(object); });
    }

    // Like castGet, but the handle holds the item's read lock until its last
    // copy goes (it shares the reference count of the registry's handle).
    template <class T>
    static std::shared_ptr<T> safeCastGet(const QString &guid)
    {
        std::shared_ptr<OvSafeObject> handle =
            OvSafeObjectRegistry::instance()->acquire(guid, "OvSafeObject::safeCastGet");
        T *object = dynamic_cast<T *>(handle.get());
        if (!object)
            return {};
        return std::shared_ptr<T>(handle, object);
    }

private:
    friend class OvSafeObjectRegistry;
    struct ReadTicket;

    std::shared_ptr<OvSafeObject> makeReadHandle();
    bool hasReadTickets();
    static void releaseReadHandle(ReadTicket &ticket);
    void releaseOwnReadHandles(const char *operation);
    void waitForReaders(const char *operation);

    // Made by the first thread that locks; null until then.
    mutable std::atomic<QReadWriteLock *> m_lock{nullptr};
    mutable std::mutex m_idMutex;
    QString m_safeId;
    // Whether the registry lists the item as alive: kept by the registry
    // alone, under its lock, as the item enters (by any GUID) and leaves.
    // An item that never entered or already left takes no registry lock
    // when it is destroyed.
    mutable std::atomic<bool> m_inRegistry{false};
    std::mutex m_ticketMutex;
    std::vector<std::shared_ptr<ReadTicket>> m_readTickets;
};

#pragma once
// The process-wide index of safe objects by GUID text. Lookups share the
// registry's lock; insert and remove take it exclusively. The lock is never
// held while code outside the registry runs (beyond taking an object's read
// lock or a type check), so it is never taken again by its holder. The index
// always holds "{nullptr_guid}" mapped to null.
#include "safeobject/OvStringTable.h"
#include "safeobject/OvPointerSet.h"
#include "safeobject/OvWriterFirstLock.h"

#include <QString>

#include <memory>
#include <mutex>
#include <shared_mutex>

class OvSafeObject;

class OvSafeObjectRegistry
{
public:
    static OvSafeObjectRegistry *instance();
    static QString nullGuid() { return QStringLiteral("{nullptr_guid}"); }

    // Sets the GUID's entry (replacing an earlier one) and marks the object alive.
    void insert(const QString &guid, OvSafeObject *object);
    // Removes the GUID and the object it names; an unknown GUID changes nothing.
    void remove(const QString &guid);
    // What an object does when it leaves: it is no longer alive, and the
    // GUID's entry goes only when it still names this object (another object
    // may have taken the GUID over since).
    void remove(const QString &guid, const OvSafeObject *object);

    // Makes room for `more` objects, so registering many grows the index once.
    void reserve(int more);

    bool contains(const QString &guid) const;
    bool isAlive(const OvSafeObject *object) const;
    OvSafeObject *find(const QString &guid) const;
    // A shared handle that holds the object's read lock until the last copy
    // goes; it never deletes the object. Null for an unknown GUID. Release the
    // handle on the thread that acquired it.
    std::shared_ptr<OvSafeObject> acquire(const QString &guid);

private:
    friend class OvSafeObject;

    // Runs fn on the GUID's live object (or null) while the registry's read
    // lock is held, so the object cannot leave meanwhile. `caller` names the
    // operation in the log line written for an entry that names no live object.
    template <class Fn>
    auto withObject(const QString &guid, const char *caller, Fn fn)
    {
        bool stale = false;
        auto result = [&] {
            std::shared_lock<OvWriterFirstLock> lock(m_lock);
            return fn(liveEntry(guid, &stale));
        }();
        if (stale)
            dropStaleEntry(guid, caller);
        return result;
    }

    std::shared_ptr<OvSafeObject> acquire(const QString &guid, const char *caller);

    OvSafeObjectRegistry();
    OvSafeObject *liveEntry(const QString &guid, bool *stale) const;
    // With the lock held: the object is no longer alive.
    void dropLive(const OvSafeObject *object);
    void dropStaleEntry(const QString &guid, const char *caller);

    // Hashed: a project registers every item, node and file by its GUID, and
    // GUIDs are looked up far more than they are listed (never in order).
    OvStringTable<OvSafeObject *> m_index;
    // Live objects by address: asked on every lookup, so one probe.
    OvPointerSet m_live;
    mutable OvWriterFirstLock m_lock;
};

#include "safeobject/OvSafeObjectRegistry.h"

#include "containers/OvHashRoom.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

OvSafeObjectRegistry *OvSafeObjectRegistry::instance()
{
    // Never destroyed: safe objects that are themselves static may leave the
    // registry during exit, after function-local statics are gone.
    static OvSafeObjectRegistry *registry = new OvSafeObjectRegistry;
    return registry;
}

OvSafeObjectRegistry::OvSafeObjectRegistry()
{
    m_index.insert(nullGuid(), nullptr);
}

void OvSafeObjectRegistry::insert(const QString &guid, OvSafeObject *object)
{
    if (guid == nullGuid())
        return; // the null entry is fixed
    std::unique_lock<OvWriterFirstLock> lock(m_lock);
    m_index.insert(guid, object);
    if (object) {
        m_live.insert(object);
        object->m_inRegistry.store(true, std::memory_order_release);
    }
}

void OvSafeObjectRegistry::dropLive(const OvSafeObject *object)
{
    // Only a live object is touched: an entry may name one that is gone.
    if (m_live.remove(object))
        object->m_inRegistry.store(false, std::memory_order_release);
}

void OvSafeObjectRegistry::remove(const QString &guid)
{
    if (guid == nullGuid())
        return;
    std::unique_lock<OvWriterFirstLock> lock(m_lock);
    const auto it = m_index.find(guid);
    if (it == m_index.end())
        return;
    dropLive(it.value());
    m_index.erase(it);
}

void OvSafeObjectRegistry::remove(const QString &guid, const OvSafeObject *object)
{
    std::unique_lock<OvWriterFirstLock> lock(m_lock);
    dropLive(object);
    if (guid == nullGuid())
        return;
    const auto it = m_index.find(guid);
    if (it != m_index.end() && it.value() == object)
        m_index.erase(it);
}

void OvSafeObjectRegistry::reserve(int more)
{
    if (more <= 0)
        return;
    std::unique_lock<OvWriterFirstLock> lock(m_lock);
    OvHashRoom::makeRoom(m_index, more);
    m_live.reserve(m_live.size() + more);
}

bool OvSafeObjectRegistry::contains(const QString &guid) const
{
    std::shared_lock<OvWriterFirstLock> lock(m_lock);
    return m_index.contains(guid);
}

bool OvSafeObjectRegistry::isAlive(const OvSafeObject *object) const
{
    if (!object)
        return false;
    std::shared_lock<OvWriterFirstLock> lock(m_lock);
    return m_live.contains(object);
}

OvSafeObject *OvSafeObjectRegistry::find(const QString &guid) const
{
    std::shared_lock<OvWriterFirstLock> lock(m_lock);
    bool stale = false;
    return liveEntry(guid, &stale);
}

std::shared_ptr<OvSafeObject> OvSafeObjectRegistry::acquire(const QString &guid)
{
    return acquire(guid, "OvSafeObjectRegistry::acquire");
}

std::shared_ptr<OvSafeObject> OvSafeObjectRegistry::acquire(const QString &guid, const char *caller)
{
    // The object's read lock is taken while the registry's read lock is still
    // held: an object leaves the index under the write lock before it waits for
    // its readers, so it is either found and locked first, or not found.
    return withObject(guid, caller, [](OvSafeObject *object) {
        return object ? object->makeReadHandle() : std::shared_ptr<OvSafeObject>();
    });
}

OvSafeObject *OvSafeObjectRegistry::liveEntry(const QString &guid, bool *stale) const
{
    OvSafeObject *object = m_index.value(guid, nullptr);
    if (object && !m_live.contains(object)) {
        // The entry outlived its object (it was inserted under a GUID the
        // object does not carry): never hand the dead address out.
        *stale = true;
        return nullptr;
    }
    return object;
}

void OvSafeObjectRegistry::dropStaleEntry(const QString &guid, const char *caller)
{
    qCCritical(lcOrvane, "%s: OvSafeObject error! %s names no live object; entry removed", caller,
               qPrintable(guid));
    std::unique_lock<OvWriterFirstLock> lock(m_lock);
    const auto it = m_index.find(guid);
    if (it != m_index.end() && it.value() && !m_live.contains(it.value()))
        m_index.erase(it);
}

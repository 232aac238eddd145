#pragma once
// Accessor of a released singleton: the one object of T is created on first
// use (concurrent first callers wait for the one creation), entered in the
// singleton registry, and, when its public member `deleteAtRelease` is true,
// deleted by the release list. After that deletion instance() answers null
// instead of handing out a dangling pointer.
//
// An exception thrown by T's constructor reaches the caller; nothing is
// recorded, and the next call tries again.
#include "logging/OvLogging.h"
#include "singleton/OvReleaseCallbacks.h"
#include "singleton/OvSingletonRegistry.h"

#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class OvReleasedSingleton
{
public:
    static T *instance()
    {
        if (T *object = s_object.load(std::memory_order_acquire))
            return object;
        std::lock_guard<std::mutex> lock(s_mutex);
        if (T *object = s_object.load(std::memory_order_relaxed))
            return object;
        if (s_released) {
            qCWarning(lcOrvane, "Singleton requested after release: %s",
                      qPrintable(OvSingletonRegistry::typeName<T>()));
            return nullptr;
        }
        std::unique_ptr<T> created(new T);
        OvSingletonRegistry::markCreated(OvSingletonRegistry::typeName<T>());
        if (created->deleteAtRelease)
            addReleaseCallback(&OvReleasedSingleton<T>::release);
        s_object.store(created.get(), std::memory_order_release);
        return created.release();
    }

    // The object when it lives; null before its creation and after its
    // release. Never creates it: for destructors and shut-down steps that
    // only need to undo something (leave the bus) if the object is still
    // there.
    static T *existing() { return s_object.load(std::memory_order_acquire); }

    // The release-list closure: logs, marks the type deleted, clears the
    // pointer and deletes the object.
    static void release()
    {
        const QString name = OvSingletonRegistry::typeName<T>();
        qCDebug(lcOrvane, "Delete Singleton : %s", qPrintable(name));
        OvSingletonRegistry::markDeleted(name);
        T *object = nullptr;
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            object = s_object.exchange(nullptr, std::memory_order_acq_rel);
            s_released = true;
        }
        delete object;
    }

private:
    static inline std::atomic<T *> s_object{nullptr};
    static inline std::mutex s_mutex;
    static inline bool s_released = false;
};

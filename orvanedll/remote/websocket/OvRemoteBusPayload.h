#pragma once
// Reads the object a bus message names, checked before it is touched. A
// message carries it as a typed value, as its sender, or as a raw pointer;
// only an object the safe-object registry lists as alive is returned, and a
// raw pointer is taken only when its address is such an object of class T
// (a pointer to anything else is ignored, not dereferenced).
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "safeobject/OvSafeObject.h"

#include <QEvent>

class OvRemoteBusPayload
{
public:
    template <class T>
    static T *alive(T *object)
    {
        return object && OvSafeObjectRegistry::instance()->isAlive(static_cast<const OvSafeObject *>(object)) ? object
                                                                                                              : nullptr;
    }

    // The live T of a raw pointer, or null.
    template <class T>
    static T *aliveFromRaw(void *raw)
    {
        if (!raw)
            return nullptr;
        // Only address arithmetic until the registry says the address is a
        // live safe object.
        auto *candidate = static_cast<OvSafeObject *>(static_cast<T *>(raw));
        if (!OvSafeObjectRegistry::instance()->isAlive(candidate))
            return nullptr;
        return dynamic_cast<T *>(candidate);
    }

    // The live T the message names: its value (a T* or a pointer to one of
    // the derived classes listed), its raw pointer, or else its sender.
    template <class T, class... Derived>
    static T *object(const QEvent *event)
    {
        if (const auto *pointer = dynamic_cast<const OvDataEvent *>(event))
            return aliveFromRaw<T>(pointer->data());
        const auto *any = dynamic_cast<const OvAnyDataEvent *>(event);
        if (!any)
            return nullptr;
        if (T *typed = typedValue<T, T, Derived...>(any))
            return alive(typed);
        if (void *const *raw = any->valueAs<void *>())
            return aliveFromRaw<T>(*raw);
        return alive(dynamic_cast<T *>(any->sender()));
    }

private:
    template <class T, class First, class... Rest>
    static T *typedValue(const OvAnyDataEvent *any)
    {
        if (First *const *typed = any->valueAs<First *>())
            return *typed;
        if constexpr (sizeof...(Rest) > 0)
            return typedValue<T, Rest...>(any);
        return nullptr;
    }
};

#pragma once
// Reads the payload of a bus message the time line takes. A sender hands
// either a value (OvAnyDataEvent, read with its exact type) or a bus pointer
// (OvDataEvent, whose type the message's sender documents); any other payload
// is logged and ignored, never cast on trust.
#include "timeline/OvTimeLineLog.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"

#include <QEvent>

namespace OvTimeLinePayload {

inline void reportWrongType(const QEvent *event)
{
    qCWarning(lcTimeLine, "bus message %d carries a payload of another type; ignored", int(event->type()));
}

// The value of a message sent as a value of type T; null (logged) otherwise.
template <class T>
const T *value(const QEvent *event)
{
    const auto *message = dynamic_cast<const OvAnyDataEvent *>(event);
    const T *found = message ? message->valueAs<T>() : nullptr;
    if (!found)
        reportWrongType(event);
    return found;
}

// A pointer sent as a value of type T* or as a bus pointer. False (logged)
// for a payload of another type; true with *out null for a null pointer.
template <class T>
bool pointer(const QEvent *event, T **out)
{
    *out = nullptr;
    if (const auto *message = dynamic_cast<const OvAnyDataEvent *>(event)) {
        if (T *const *found = message->valueAs<T *>()) {
            *out = *found;
            return true;
        }
    } else if (const auto *message = dynamic_cast<const OvDataEvent *>(event)) {
        *out = static_cast<T *>(message->data());
        return true;
    }
    reportWrongType(event);
    return false;
}

// The pointer alone: null both for a null payload and for a wrong type.
template <class T>
T *pointerOf(const QEvent *event)
{
    T *found = nullptr;
    pointer(event, &found);
    return found;
}

} // namespace OvTimeLinePayload

#pragma once
// Something that happened, fed to a StateMachine. Each kind is a subclass that
// names itself through name(); kinds are matched by that text only, so two
// classes of the same name in different namespaces are the same kind.
#include "statemachine/StateMachineTypes.h"

#include <QtGlobal>

#include <any>
#include <functional>
#include <utility>

class Event
{
public:
    explicit Event(bool deferrable = false);
    virtual ~Event();

    // The kind's class name without namespace, a static text.
    virtual const char *name() const = 0;

    // Makes an event of a kind as a shared object, optionally with a payload.
    template <class Kind>
    static std::shared_ptr<Kind> make()
    {
        return std::make_shared<Kind>(false);
    }
    template <class Kind, class Value>
    static std::shared_ptr<Kind> make(Value &&payload)
    {
        auto event = std::make_shared<Kind>(false);
        event->data = std::forward<Value>(payload);
        return event;
    }

    std::function<void()> callback;
    bool deferrable;
    std::any data;
    qint32 sequence = 0;  // numbered by the machine when the event is deferred
    qint32 priority = 0;  // higher values are retried first
};

// Declares an event kind whose name() is the class name, e.g.
//   namespace OvDragLineSpace__ { OV_DECLARE_EVENT(DragMoveEvent) }
#define OV_DECLARE_EVENT(Kind)                                      \
    class Kind : public Event                                      \
    {                                                              \
    public:                                                        \
        using Event::Event;                                        \
        const char *name() const override { return #Kind; }       \
    };

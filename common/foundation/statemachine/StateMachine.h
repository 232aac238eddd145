#pragma once
// The event-driven state-machine engine. A component inherits StateMachine
// (alongside its Qt base), builds its states from closures, calls start() and
// then feeds it events with postEvent(). Events are processed strictly one at
// a time: an event posted while one is being dispatched (from an enter, exit,
// action or target closure) waits in the queue. Deferrable events that find no
// transition wait in a deferred list, sorted by priority (higher first) and
// then by the order in which they were deferred, and the head of that list is
// retried after every state switch.
//
// Single-threaded: every call on one machine comes from the owner's thread.
#include "statemachine/Event.h"
#include "statemachine/State.h"
#include "statemachine/StateContainer.h"
#include "statemachine/Transition.h"

#include <deque>
#include <vector>

class StateMachine : public StateContainer
{
public:
    StateMachine();
    ~StateMachine() override;

    // Hands an event to the machine; returns once the queue is empty, or at
    // once when the machine is already dispatching.
    void postEvent(EventPtr event);
    // Drops deferred events: all of them for -1, else those of that priority.
    // Queued events are not touched.
    void clearEvents(qint32 priority);

    bool isDispatching() const { return dispatching; }
    const std::vector<EventPtr> &deferredEvents() const { return deferred; }
    int queuedEventCount() const { return int(queue.size()); }

    // Ready-made closures that owners combine.
    // A target that keeps the source state: the action runs, no exit, no enter.
    static StatePtr stayTarget(const StatePtr &source, const EventPtr &event);
    // A target that yields a new empty State.
    static StatePtr freshStateTarget(const StatePtr &source, const EventPtr &event);
    // An action that copies the event's data into the source state's data.
    static void keepEventData(const StatePtr &source, const EventPtr &event);
    // A target that calls `stateTarget` and adds a region starting in
    // `regionTarget` to the state it yields.
    static TransitionTarget withRegion(TransitionTarget stateTarget, TransitionTarget regionTarget);

protected:
    bool dispatching = false;
    std::deque<EventPtr> queue;
    std::vector<EventPtr> deferred;

private:
    void defer(const EventPtr &event);
};

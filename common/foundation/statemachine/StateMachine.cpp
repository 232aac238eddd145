#include "statemachine/StateMachine.h"

#include <algorithm>

#include <algorithm>
#include <atomic>

namespace {
// Numbers deferred events of every machine in the process, so that events of
// equal priority are retried in the order in which they were deferred.
std::atomic<qint32> deferredSequenceCounter{0};
}

StateMachine::StateMachine() = default;
StateMachine::~StateMachine() = default;

void StateMachine::postEvent(EventPtr event)
{
    if (!event)
        return;
    queue.push_back(std::move(event));
    if (dispatching)
        return;

    dispatching = true;
    while (!queue.empty()) {
        const EventPtr next = queue.front();
        queue.pop_front();
        if (next->deferrable)
            defer(next);
        dispatch(next, deferred);
    }
    dispatching = false;
}

void StateMachine::defer(const EventPtr &event)
{
    event->sequence = ++deferredSequenceCounter;
    // The list stays sorted and the new event is the latest of its priority:
    // it goes after every event of that priority or a higher one. (Sorting
    // the whole list for each event made a burst of posted work quadratic.)
    const auto place = std::upper_bound(deferred.begin(), deferred.end(), event,
                                        [](const EventPtr &a, const EventPtr &b) { return a->priority > b->priority; });
    deferred.insert(place, event);
}

void StateMachine::clearEvents(qint32 priority)
{
    if (priority == -1) {
        deferred.clear();
        return;
    }
    deferred.erase(std::remove_if(deferred.begin(), deferred.end(),
                                  [priority](const EventPtr &e) { return e->priority == priority; }),
                   deferred.end());
}

StatePtr StateMachine::stayTarget(const StatePtr &source, const EventPtr &)
{
    return source;
}

StatePtr StateMachine::freshStateTarget(const StatePtr &, const EventPtr &)
{
    return std::make_shared<State>();
}

void StateMachine::keepEventData(const StatePtr &source, const EventPtr &event)
{
    if (source && event)
        source->data = event->data;
}

TransitionTarget StateMachine::withRegion(TransitionTarget stateTarget, TransitionTarget regionTarget)
{
    return [stateTarget = std::move(stateTarget), regionTarget = std::move(regionTarget)](
               const StatePtr &source, const EventPtr &event) -> StatePtr {
        StatePtr state = stateTarget ? stateTarget(source, event) : nullptr;
        if (state)
            state->addRegion(regionTarget);
        return state;
    };
}

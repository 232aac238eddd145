#include "statemachine/StateContainer.h"

#include "statemachine/Event.h"
#include "statemachine/State.h"
#include "statemachine/Transition.h"

#include <algorithm>

StateContainer::StateContainer() = default;
StateContainer::~StateContainer() = default;

void StateContainer::start(TransitionTarget initialTarget)
{
    initial = Transition::create(std::move(initialTarget));
    reenter();
}

void StateContainer::reenter()
{
    if (!initial)
        return;
    // A start that yields no state leaves the container as it is.
    if (StatePtr next = initial->resolve(nullptr, nullptr))
        setCurrentState(next);
}

StatePtr StateContainer::handle(const StatePtr &state, const EventPtr &event,
                                std::vector<EventPtr> &deferred)
{
    // Regions see the event first; the first region that switches takes it.
    for (const StateContainerPtr &region : state->regions) {
        if (region->dispatch(event, deferred))
            return nullptr;
    }
    const TransitionPtr transition = state->transitionFor(event->name());
    return transition ? transition->resolve(state, event) : nullptr;
}

StatePtr StateContainer::dispatch(const EventPtr &event, std::vector<EventPtr> &deferred)
{
    if (!current)
        return nullptr;
    // Keep the state alive while its own closures run, whatever they replace.
    const StatePtr source = current;
    StatePtr next = handle(source, event, deferred);
    if (!next)
        return nullptr;

    // The event that led to the switch leaves the deferred list: always that
    // very event, never another one that merely sorts ahead of it.
    if (event->deferrable && !deferred.empty()) {
        const auto found = std::find(deferred.begin(), deferred.end(), event);
        if (found != deferred.end())
            deferred.erase(found);
    }

    setCurrentState(next);

    // Only the head is retried; when it leads nowhere the others keep waiting.
    if (!deferred.empty()) {
        const EventPtr head = deferred.front();
        dispatch(head, deferred);
    }
    return next;
}

void StateContainer::leave(const StatePtr &state)
{
    for (const StateContainerPtr &region : state->regions) {
        if (region->current)
            leave(region->current);
    }
    if (state->exit)
        state->exit();
}

void StateContainer::setCurrentState(const StatePtr &next)
{
    if (next == current)
        return;
    if (current) {
        const StatePtr previous = current;
        leave(previous);
    }
    current = next;
    if (!next)
        return;
    if (next->enter)
        next->enter();
    // Copy: an enter closure may add regions while they are being entered.
    const std::vector<StateContainerPtr> regions = next->regions;
    for (const StateContainerPtr &region : regions)
        region->reenter();
}

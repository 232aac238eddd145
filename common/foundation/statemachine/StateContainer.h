#pragma once
// A region: an initial transition plus the current state. A StateMachine is the
// outermost container; states hold further containers as nested regions.
#include "statemachine/StateMachineTypes.h"

#include <vector>

class StateContainer
{
public:
    StateContainer();
    virtual ~StateContainer();

    StateContainer(const StateContainer &) = delete;
    StateContainer &operator=(const StateContainer &) = delete;

    // Sets the initial transition from `initialTarget` and enters its state.
    void start(TransitionTarget initialTarget);
    // Resolves the initial transition again and switches to its state.
    void reenter();

    StatePtr currentState() const { return current; }

    TransitionPtr initial;
    StatePtr current;

protected:
    friend class StateMachine;

    // Offers the event to the current state (regions first) and switches to
    // the state that results; then retries the head of `deferred`. Returns the
    // new state, or null when nothing changed.
    StatePtr dispatch(const EventPtr &event, std::vector<EventPtr> &deferred);
    // Leaves the current state (regions deepest first, then its exit) and
    // enters `next` (its enter, then its regions). No-op for the same state.
    void setCurrentState(const StatePtr &next);

private:
    static StatePtr handle(const StatePtr &state, const EventPtr &event,
                           std::vector<EventPtr> &deferred);
    static void leave(const StatePtr &state);
};

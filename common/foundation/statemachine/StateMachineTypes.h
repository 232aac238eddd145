#pragma once
// Shared-pointer and closure types of the state-machine engine. States,
// transitions, events and regions are always held through shared pointers.
#include <functional>
#include <memory>

class Event;
class State;
class StateContainer;
struct Transition;

using EventPtr = std::shared_ptr<Event>;
using StatePtr = std::shared_ptr<State>;
using StateContainerPtr = std::shared_ptr<StateContainer>;
using TransitionPtr = std::shared_ptr<Transition>;

// Yields the next state for (source state, event); either may be null when a
// region or machine starts. A null result means "no switch".
using TransitionTarget = std::function<StatePtr(const StatePtr &source, const EventPtr &event)>;
// Runs when a transition happens, before its target is made.
using TransitionAction = std::function<void(const StatePtr &source, const EventPtr &event)>;
// Returns true to veto a transition for this event.
using TransitionReject = std::function<bool(const EventPtr &event)>;

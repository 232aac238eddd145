#pragma once
// The rule for one event kind out of one state: an optional guard, an optional
// action and the target closure that yields the next state.
#include "statemachine/StateMachineTypes.h"

struct Transition
{
    TransitionReject reject;
    TransitionAction action;
    TransitionTarget target;

    // A new transition with no guard; assign `reject` afterwards for one.
    static TransitionPtr create(TransitionTarget target, TransitionAction action = {});

    // Null when the guard rejects the event; otherwise runs the action and
    // returns what the target yields (possibly null).
    StatePtr resolve(const StatePtr &source, const EventPtr &event) const;
};

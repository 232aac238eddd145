#pragma once
// One state: closures run on entering and leaving, the transitions out of it by
// event kind name, and nested regions that are entered and left with it.
#include "statemachine/StateMachineTypes.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

class State
{
public:
    std::function<void()> enter;
    std::function<void()> exit;
    std::map<std::string, TransitionPtr, std::less<>> transitions;
    std::vector<StateContainerPtr> regions;
    std::any data;

    // Creates a transition and files it under `name`, replacing any earlier one.
    TransitionPtr addTransition(const char *name, TransitionTarget target,
                                TransitionAction action = {});
    // Files an existing transition under `name`; false when it is null.
    bool addTransition(const char *name, TransitionPtr transition);

    // Appends a region that starts in the state the target yields.
    StateContainerPtr addRegion(TransitionTarget initialTarget);
    StateContainerPtr addRegion(TransitionPtr initial);

    // The transition for an event kind, or null.
    TransitionPtr transitionFor(const char *name) const;
};

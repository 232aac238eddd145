#include "statemachine/State.h"

#include "statemachine/StateContainer.h"
#include "statemachine/Transition.h"

TransitionPtr State::addTransition(const char *name, TransitionTarget target,
                                   TransitionAction action)
{
    TransitionPtr transition = Transition::create(std::move(target), std::move(action));
    transitions[name] = transition;
    return transition;
}

bool State::addTransition(const char *name, TransitionPtr transition)
{
    const bool valid = transition != nullptr;
    transitions[name] = std::move(transition);
    return valid;
}

StateContainerPtr State::addRegion(TransitionTarget initialTarget)
{
    return addRegion(Transition::create(std::move(initialTarget)));
}

StateContainerPtr State::addRegion(TransitionPtr initial)
{
    auto region = std::make_shared<StateContainer>();
    region->initial = std::move(initial);
    regions.push_back(region);
    return region;
}

TransitionPtr State::transitionFor(const char *name) const
{
    const auto found = transitions.find(name);
    return found == transitions.end() ? nullptr : found->second;
}

#include "statemachine/Transition.h"

TransitionPtr Transition::create(TransitionTarget target, TransitionAction action)
{
    auto transition = std::make_shared<Transition>();
    transition->target = std::move(target);
    transition->action = std::move(action);
    return transition;
}

StatePtr Transition::resolve(const StatePtr &source, const EventPtr &event) const
{
    if (reject && reject(event))
        return nullptr;
    if (action)
        action(source, event);
    return target ? target(source, event) : nullptr;
}

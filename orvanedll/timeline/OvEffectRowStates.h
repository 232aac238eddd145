#pragma once
// The states both kinds of effect row share: the pressed state of the
// region that turns mouse events into gestures, and the band state that
// draws the view's selection band. Event kinds match by name, so each row
// passes its own event classes.
#include "timeline/OvTimeEffectView.h"

#include "statemachine/StateMachine.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <any>

namespace OvEffectRowStates {

inline QPoint positionOf(const EventPtr &event)
{
    return event && event->data.type() == typeid(QPoint) ? std::any_cast<QPoint>(event->data) : QPoint();
}

// Pressed: moves are drag steps, the release ends the drag.
template <class DragMove, class EndDrag>
StatePtr pressed(StateMachine *machine, const TransitionTarget &idle)
{
    auto state = std::make_shared<State>();
    state->addTransition("MoveEvent", &StateMachine::stayTarget, [machine](const StatePtr &, const EventPtr &e) {
        machine->postEvent(Event::make<DragMove>(positionOf(e)));
    });
    state->addTransition("ReleaseEvent", idle, [machine](const StatePtr &, const EventPtr &e) {
        machine->postEvent(Event::make<EndDrag>(positionOf(e)));
    });
    return state;
}

// Selecting: the band from where the drag began, in the view's rows.
inline StatePtr band(QWidget *area, const QPointer<OvTimeEffectView> &view, const EventPtr &begin,
                     const TransitionTarget &back)
{
    auto state = std::make_shared<State>();
    const QPoint at = positionOf(begin);
    state->enter = [area, view, at] {
        if (view)
            view->beginBand(area->mapTo(view->viewport(), at));
    };
    state->addTransition("DragMoveEvent", &StateMachine::stayTarget, [area, view](const StatePtr &, const EventPtr &e) {
        if (view)
            view->updateBand(area->mapTo(view->viewport(), positionOf(e)));
    });
    state->addTransition("EndDragEvent", back, [view](const StatePtr &, const EventPtr &) {
        if (view)
            view->endBand();
    });
    return state;
}

} // namespace OvEffectRowStates

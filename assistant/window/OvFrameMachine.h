#pragma once
// The pointer's state machine of a frameless window that draws its own
// frame (the main window and the framed dialogs). Tracking, the outer state,
// runs the owner's hit test on every move without a button and starts afresh
// when the pointer leaves; its region is normal (the arrow), border (the edge
// flags; a drag resizes) or header (the press point; a drag moves). Moves
// with the left button held after a press post drags only, so the zone does
// not change until the release. `Events` names the seven event kinds:
// Move, Drag, Press, Leave, Bound, Header and None.
#include "statemachine/StateMachine.h"
#include "window/OvFrameHitTest.h"

#include <QPoint>
#include <Qt>

#include <any>

template <class Events>
class OvFrameMachine : public StateMachine
{
public:
    ~OvFrameMachine() override = default;

protected:
    // Where the pointer is, in the owner's coordinates: post one of
    // postBound, postHeader or postNone.
    virtual void frameHitTest(const QPoint &point) = 0;
    virtual void frameCursor(Qt::CursorShape shape) = 0;
    virtual void frameResize(int flags, const QPoint &global) = 0;
    // `pressAt` is the press point in the owner's coordinates; the owner may
    // change it (a maximised window restored under the pointer).
    virtual void frameMove(QPoint &pressAt, const QPoint &global) = 0;

    void startFrame()
    {
        trackingBuilder = [this](const StatePtr &, const EventPtr &) { return makeTracking(); };
        normalBuilder = [this](const StatePtr &, const EventPtr &) { return makeNormal(); };
        borderBuilder = [this](const StatePtr &, const EventPtr &event) {
            return makeBorder(event ? intData(event->data) : 0);
        };
        headerBuilder = [this](const StatePtr &, const EventPtr &) { return makeHeader(); };
        start(trackingBuilder);
    }

    void postBound(int flags)
    {
        if (flags)
            postEvent(Event::make<typename Events::Bound>(flags));
        else
            postNone();
    }
    void postHeader() { postEvent(Event::make<typename Events::Header>()); }
    void postNone() { postEvent(Event::make<typename Events::None>()); }

    // The mouse handlers' part.
    void framePressed(const QPoint &at)
    {
        pointerPressed = true;
        postEvent(Event::make<typename Events::Press>(at));
    }
    void frameReleased() { pointerPressed = false; }
    void framePointerMoved(const QPoint &at, const QPoint &global, Qt::MouseButtons buttons)
    {
        if ((buttons & Qt::LeftButton) && pointerPressed)
            postEvent(Event::make<typename Events::Drag>(global));
        else
            postEvent(Event::make<typename Events::Move>(at));
    }
    void frameLeft() { postEvent(Event::make<typename Events::Leave>()); }

    static Qt::CursorShape edgeCursor(int flags) { return OvFrameHitTest::cursorFor(flags); }

private:
    template <class Kind>
    static const char *kind()
    {
        static const Kind sample(false);
        return sample.name();
    }
    static QPoint pointData(const std::any &data)
    {
        const QPoint *point = std::any_cast<QPoint>(&data);
        return point ? *point : QPoint();
    }
    static int intData(const std::any &data)
    {
        const int *value = std::any_cast<int>(&data);
        return value ? *value : 0;
    }
    void setEdgeCursor(int flags)
    {
        // Flags without a pointer shape of their own leave the shape as it is.
        const Qt::CursorShape shape = edgeCursor(flags);
        if (shape != Qt::ArrowCursor)
            frameCursor(shape);
    }

    StatePtr makeTracking()
    {
        auto state = std::make_shared<State>();
        state->addTransition(kind<typename Events::Move>(), &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &event) { frameHitTest(pointData(event->data)); });
        // Leaving starts afresh: normal, the arrow, no press point.
        state->addTransition(kind<typename Events::Leave>(), trackingBuilder);
        state->addRegion(normalBuilder);
        return state;
    }
    StatePtr makeNormal()
    {
        frameCursor(Qt::ArrowCursor);
        auto state = std::make_shared<State>();
        state->addTransition(kind<typename Events::Bound>(), borderBuilder);
        state->addTransition(kind<typename Events::Header>(), headerBuilder);
        return state;
    }
    StatePtr makeBorder(int flags)
    {
        auto state = std::make_shared<State>();
        state->data = flags;
        setEdgeCursor(flags);
        state->addTransition(kind<typename Events::Bound>(), &StateMachine::stayTarget,
                             [this](const StatePtr &source, const EventPtr &event) {
                                 source->data = intData(event->data);
                                 setEdgeCursor(intData(event->data));
                             });
        state->addTransition(kind<typename Events::None>(), normalBuilder);
        state->addTransition(kind<typename Events::Header>(), headerBuilder);
        state->addTransition(kind<typename Events::Drag>(), &StateMachine::stayTarget,
                             [this](const StatePtr &source, const EventPtr &event) {
                                 frameResize(intData(source->data), pointData(event->data));
                             });
        return state;
    }
    StatePtr makeHeader()
    {
        frameCursor(Qt::ArrowCursor);
        auto state = std::make_shared<State>();
        state->addTransition(kind<typename Events::None>(), normalBuilder);
        state->addTransition(kind<typename Events::Bound>(), borderBuilder);
        state->addTransition(kind<typename Events::Press>(), &StateMachine::stayTarget, &StateMachine::keepEventData);
        state->addTransition(kind<typename Events::Drag>(), &StateMachine::stayTarget,
                             [this](const StatePtr &source, const EventPtr &event) {
                                 QPoint *pressAt = std::any_cast<QPoint>(&source->data);
                                 if (pressAt) // nothing before a press in this header state
                                     frameMove(*pressAt, pointData(event->data));
                             });
        return state;
    }

    TransitionTarget trackingBuilder;
    TransitionTarget normalBuilder;
    TransitionTarget borderBuilder;
    TransitionTarget headerBuilder;
    bool pointerPressed = false;
};

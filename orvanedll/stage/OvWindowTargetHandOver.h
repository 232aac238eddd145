#pragma once
// Lets go of a window's render target without waiting for the player core's
// render thread: the core takes the removal and tells once it presents
// nothing to the window any more, and only then may the native window go.
// Outputs' windows, the canvas editor's and the program echo's all go this
// way, so closing a project waits a frame for none of them.
//
// A window object's native surface is a child of the widget that shows it:
// should that widget go before the core lets go, the surface moves, hidden,
// under a native window of this class's own (a move between native parents
// keeps the X window) and is deleted once its last hand-over ends. Main
// thread only.
#include <functional>

class OvRenderWindow;
class QObject;
class QWidget;
struct IOrvaneRenderTarget;

class OvWindowTargetHandOver
{
public:
    // Takes the caller's reference to the target. `gone` runs later on the
    // main thread once nothing is presented to the target's window; at once
    // without a player or a target, or when the player takes no hand-over
    // (its removal then waited). Nothing runs once `owner` is gone.
    static void handOver(IOrvaneRenderTarget *target, QObject *owner, std::function<void()> gone);
    // The window object's target handed over; the object is deleted once
    // the core lets go of it, and `surface` (the native widget it presents
    // into) is kept until then should its owner go first.
    static void handOver(OvRenderWindow *window, QWidget *surface);
    // The surface's owner is going: a surface still presented to moves under
    // the parking window and goes with its last hand-over; any other stays
    // to go with its owner.
    static void ownerGoing(QWidget *surface);
    // How many hand-overs of the surface have not ended yet.
    static int pendingOf(const QWidget *surface);
    // Whether the surface waits under the parking window.
    static bool isParked(const QWidget *surface);
};

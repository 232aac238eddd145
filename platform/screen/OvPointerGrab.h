#pragma once
// Keeps the system pointer inside a rectangle of the screen while the user
// drags something, in place of the Windows cursor clip: an active X11
// pointer grab on the application's own display connection, confined to a
// helper window that covers the rectangle (clipped to the screen) and lies
// below every other window. Events keep going to the application's windows
// as usual. Where there is no X11 display (another Qt platform, the
// off-screen one) nothing is confined and confine answers false.
//
// One confinement per process; a new one replaces the last. Main thread
// only.
#include <QRect>

class QWindow;

class OvPointerGrab
{
public:
    // Confines the pointer to the rectangle (device pixels of the screen)
    // while `window` (a shown top-level window of this application) holds
    // the grab; true when the X server granted it.
    static bool confine(QWindow *window, const QRect &screenRect);
    // The same for the application's window under the pointer (else the
    // focused one).
    static bool confine(const QRect &screenRect);
    // Ends the confinement; nothing when there is none.
    static void release();
    static bool isConfined();
    // The rectangle the pointer is kept in, clipped to the screen; empty
    // when it is not confined.
    static QRect confinedTo();
};

#pragma once
// Which part of a window takes the pointer, in place of the Windows layered
// window whose fully transparent pixels let clicks through: an X11 input
// shape (SHAPE extension) on the window, so that the rest of the screen
// under it keeps its input while the window still paints everywhere. Where
// there is no X11 display (another Qt platform, the off-screen one) nothing
// is set and the calls answer false. Main thread only.
#include <QRegion>

class QWindow;

class OvInputShape
{
public:
    // Only `area` (window coordinates, as Qt gives them; scaled to the
    // screen's pixels here) of the shown window takes input; true when the X
    // server has the shape.
    static bool limitTo(QWindow *window, const QRegion &area);
    // The window's input area as the X server holds it, bounded by the
    // window, in window coordinates (tests and the by-name host commands);
    // empty without X11.
    static QRegion inputArea(QWindow *window);
};

#include "screen/OvPointerGrab.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

// After Qt's headers: Xlib defines macros (None, Status, Bool).
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

struct Grab
{
    Display *display = nullptr;
    Window confineWindow = 0;
    QRect area;
    bool active = false;
};

Grab &grab()
{
    static Grab state;
    return state;
}

// Qt's own connection: a grab made on another one would meet the grab Qt
// holds while a button is down and be refused.
Display *applicationDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<Display *>(native->nativeResourceForIntegration("display")) : nullptr;
}

// An input-only helper over the area, not managed by a window manager and
// at the bottom of the stacking order, so that it takes no input.
Window confineWindowAt(Display *display, const QRect &area)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), area.x(), area.y(),
                                        unsigned(area.width()), unsigned(area.height()), 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display, window);
    XLowerWindow(display, window);
    return window;
}

int grabPointer(Display *display, Window owner, Window confineTo)
{
    const unsigned events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    return XGrabPointer(display, owner, True, events, GrabModeAsync, GrabModeAsync, confineTo, 0L, CurrentTime);
}

void dropConfineWindow(Grab &state)
{
    if (state.confineWindow)
        XDestroyWindow(state.display, state.confineWindow);
    state.confineWindow = 0;
}

} // namespace

bool OvPointerGrab::confine(QWindow *window, const QRect &screenRect)
{
    Grab &state = grab();
    Display *display = applicationDisplay();
    if (!window || !display)
        return false;
    const QRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    const QRect area = screenRect.normalized().intersected(screen);
    if (area.isEmpty()) {
        release();
        return false;
    }
    if (state.active && area == state.area)
        return true;
    const Window previous = state.confineWindow;
    state.display = display;
    state.confineWindow = confineWindowAt(display, area);
    const Window owner = Window(window->winId());
    int status = grabPointer(display, owner, state.confineWindow);
    if (status == AlreadyGrabbed) {
        // While a button is down the pointer is grabbed implicitly for the
        // window pressed, through the input extension Qt reads events with;
        // that grab is this client's, so it is handed over to the confining
        // one. Events keep reaching the same windows.
        int device = 0;
        if (XIGetClientPointer(display, 0L, &device)) {
            XIUngrabDevice(display, device, CurrentTime);
            status = grabPointer(display, owner, state.confineWindow);
        }
    }
    if (previous)
        XDestroyWindow(display, previous);
    if (status != GrabSuccess) {
        qWarning("pointer not confined: the X server answered grab status %d", status);
        dropConfineWindow(state);
        XFlush(display);
        state.active = false;
        state.area = QRect();
        return false;
    }
    XFlush(display);
    state.active = true;
    state.area = area;
    return true;
}

bool OvPointerGrab::confine(const QRect &screenRect)
{
    QWindow *window = QGuiApplication::topLevelAt(QCursor::pos());
    return confine(window ? window : QGuiApplication::focusWindow(), screenRect);
}

void OvPointerGrab::release()
{
    Grab &state = grab();
    if (!state.display || (!state.active && !state.confineWindow))
        return;
    // The display is Qt's; it is gone once the application is.
    if (applicationDisplay() == state.display) {
        XUngrabPointer(state.display, CurrentTime);
        dropConfineWindow(state);
        XFlush(state.display);
    }
    state.confineWindow = 0;
    state.active = false;
    state.area = QRect();
}

bool OvPointerGrab::isConfined()
{
    return grab().active;
}

QRect OvPointerGrab::confinedTo()
{
    return grab().active ? grab().area : QRect();
}

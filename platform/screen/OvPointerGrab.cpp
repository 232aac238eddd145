#include "screen/OvPointerGrab.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

struct Grab
{
    xcb_connection_t *connection = nullptr;
    xcb_window_t confineWindow = 0;
    QRect area;
    bool active = false;
};

Grab &grab()
{
    static Grab state;
    return state;
}

xcb_connection_t *applicationConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection")) : nullptr;
}

xcb_screen_t *firstScreen(xcb_connection_t *connection)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem ? screens.data : nullptr;
}

// An unmapped-looking helper: input-only, not managed by a window manager,
// shown at the bottom of the stacking order so that it takes no input.
xcb_window_t confineWindowAt(xcb_connection_t *connection, xcb_screen_t *screen, const QRect &area)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(area.x()), int16_t(area.y()),
                      uint16_t(area.width()), uint16_t(area.height()), 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    const uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_map_window(connection, window);
    return window;
}

void dropConfineWindow(Grab &state)
{
    if (!state.confineWindow)
        return;
    xcb_destroy_window(state.connection, state.confineWindow);
    state.confineWindow = 0;
}

} // namespace

bool OvPointerGrab::confine(QWindow *window, const QRect &screenRect)
{
    Grab &state = grab();
    xcb_connection_t *connection = applicationConnection();
    xcb_screen_t *screen = connection ? firstScreen(connection) : nullptr;
    if (!window || !screen)
        return false;
    const QRect area = screenRect.normalized().intersected(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
    if (area.isEmpty()) {
        release();
        return false;
    }
    if (state.active && area == state.area)
        return true;
    const xcb_window_t previous = state.confineWindow;
    state.connection = connection;
    state.confineWindow = confineWindowAt(connection, screen, area);
    const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE
                            | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW
                            | XCB_EVENT_MASK_LEAVE_WINDOW;
    const xcb_grab_pointer_cookie_t cookie =
        xcb_grab_pointer(connection, 1, xcb_window_t(window->winId()), events, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, state.confineWindow, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (previous)
        xcb_destroy_window(connection, previous);
    if (!granted) {
        dropConfineWindow(state);
        xcb_flush(connection);
        state.active = false;
        state.area = QRect();
        return false;
    }
    xcb_flush(connection);
    state.active = true;
    state.area = area;
    return true;
}

void OvPointerGrab::release()
{
    Grab &state = grab();
    if (!state.connection || (!state.active && !state.confineWindow))
        return;
    // The connection is Qt's; it is gone once the application is.
    if (applicationConnection() == state.connection) {
        xcb_ungrab_pointer(state.connection, XCB_CURRENT_TIME);
        dropConfineWindow(state);
        xcb_flush(state.connection);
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

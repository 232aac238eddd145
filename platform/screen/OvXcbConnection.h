#pragma once
// One connection to the X display named by $DISPLAY and its first screen,
// closed with the object.
#include <xcb/xcb.h>

class OvXcbConnection {
public:
    OvXcbConnection();
    ~OvXcbConnection();

    bool isOpen() const { return m_screen != nullptr; }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_screen_t* screen() const { return m_screen; }
    xcb_window_t root() const { return m_screen ? m_screen->root : 0; }

    OvXcbConnection(const OvXcbConnection&) = delete;
    OvXcbConnection& operator=(const OvXcbConnection&) = delete;

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
};

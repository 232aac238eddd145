#pragma once
// One connection to the X display named by $DISPLAY and its first screen,
// closed with the object.
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

class OvXcbConnection {
public:
    OvXcbConnection();
    ~OvXcbConnection();

    bool isOpen() const { return m_screen != nullptr; }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_screen_t* screen() const { return m_screen; }
    xcb_window_t root() const { return m_screen ? m_screen->root : 0; }

    // The atom of an existing name; XCB_ATOM_NONE when no client made it.
    xcb_atom_t atom(const char* name) const;
    // A property of 32-bit values (windows, cardinals) of `window`; empty
    // when unset or of another format.
    std::vector<uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                    uint32_t maxValues) const;

    OvXcbConnection(const OvXcbConnection&) = delete;
    OvXcbConnection& operator=(const OvXcbConnection&) = delete;

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
};

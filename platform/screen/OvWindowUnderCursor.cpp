#include "screen/OvWindowUnderCursor.h"

#include "screen/OvScreenMonitors.h"
#include "screen/OvXcbConnection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A property of 32-bit values (windows, cardinals); empty when unset.
std::vector<uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                xcb_atom_t type, uint32_t maxValues)
{
    std::vector<uint32_t> values;
    if (property == XCB_ATOM_NONE)
        return values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, maxValues), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        values.assign(data, data + count);
    }
    std::free(reply);
    return values;
}

// Bottom to top.
std::vector<uint32_t> stackedWindows(const OvXcbConnection& x)
{
    const xcb_atom_t stacking = atomNamed(x.connection(), "_NET_CLIENT_LIST_STACKING");
    std::vector<uint32_t> windows = cardinals(x.connection(), x.root(), stacking, XCB_ATOM_WINDOW, 4096);
    if (!windows.empty())
        return windows;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x.connection(), xcb_query_tree(x.connection(), x.root()), nullptr);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        windows.assign(children, children + xcb_query_tree_children_length(tree));
    }
    std::free(tree);
    return windows;
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                          && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
    std::free(attributes);
    return viewable;
}

} // namespace

bool OvWindowUnderCursor::cursorPosition(int32_t* x, int32_t* y)
{
    OvXcbConnection display;
    if (!display.isOpen())
        return false;
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(
        display.connection(), xcb_query_pointer(display.connection(), display.root()), nullptr);
    if (!pointer)
        return false;
    if (x)
        *x = pointer->root_x;
    if (y)
        *y = pointer->root_y;
    std::free(pointer);
    return true;
}

bool OvWindowUnderCursor::topWindowAt(int32_t px, int32_t py, uint32_t skip, uint32_t* window, OvScreenRect* rect)
{
    OvXcbConnection display;
    if (!display.isOpen())
        return false;
    const xcb_atom_t extentsAtom = atomNamed(display.connection(), "_NET_FRAME_EXTENTS");
    const std::vector<uint32_t> windows = stackedWindows(display);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it == skip || !isViewable(display.connection(), *it))
            continue;
        OvScreenRect area;
        if (!OvScreenMonitors::windowRect(*it, &area))
            continue;
        // The frame the window manager draws around the client belongs to it.
        const std::vector<uint32_t> extents = cardinals(display.connection(), *it, extentsAtom, XCB_ATOM_CARDINAL, 4);
        if (extents.size() == 4) {
            area.left -= int32_t(extents[0]);
            area.right += int32_t(extents[1]);
            area.top -= int32_t(extents[2]);
            area.bottom += int32_t(extents[3]);
        }
        if (px < area.left || px >= area.right || py < area.top || py >= area.bottom)
            continue;
        if (window)
            *window = *it;
        if (rect)
            *rect = area;
        return true;
    }
    return false;
}

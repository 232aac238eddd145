#include "screen/OvWindowUnderCursor.h"

#include "screen/OvScreenMonitors.h"
#include "screen/OvXcbConnection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Bottom to top.
std::vector<uint32_t> stackedWindows(const OvXcbConnection& x)
{
    const xcb_atom_t stacking = x.atom("_NET_CLIENT_LIST_STACKING");
    std::vector<uint32_t> windows = x.cardinals(x.root(), stacking, XCB_ATOM_WINDOW, 4096);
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
    const xcb_atom_t extentsAtom = display.atom("_NET_FRAME_EXTENTS");
    const std::vector<uint32_t> windows = stackedWindows(display);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it == skip || !isViewable(display.connection(), *it))
            continue;
        OvScreenRect area;
        if (!OvScreenMonitors::windowRect(*it, &area))
            continue;
        // The frame the window manager draws around the client belongs to it.
        const std::vector<uint32_t> extents = display.cardinals(*it, extentsAtom, XCB_ATOM_CARDINAL, 4);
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

#include "screen/OvWindowManagerCheck.h"

#include "screen/OvXcbConnection.h"

#include <cstdlib>

namespace {

// The window a WINDOW-typed property of `window` names, 0 when it has none.
xcb_window_t namedWindow(const OvXcbConnection& x, xcb_window_t window, xcb_atom_t property)
{
    const std::vector<uint32_t> named = x.cardinals(window, property, XCB_ATOM_WINDOW, 1);
    return named.empty() ? 0 : named.front();
}

} // namespace

bool OvWindowManagerCheck::isRunning()
{
    OvXcbConnection x;
    if (!x.isOpen())
        return false;
    const xcb_atom_t check = x.atom("_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t announced = namedWindow(x, x.root(), check);
    // A manager that died leaves the root's property behind: its window is
    // gone, or no longer names itself.
    return announced != 0 && namedWindow(x, announced, check) == announced;
}

bool OvWindowManagerCheck::isCompositing()
{
    OvXcbConnection x;
    if (!x.isOpen())
        return false;
    const xcb_atom_t selection = x.atom("_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(x.connection(), xcb_get_selection_owner(x.connection(), selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

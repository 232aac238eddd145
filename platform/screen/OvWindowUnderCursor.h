#pragma once
// The pointer and the top-level window under it on the X display named by
// $DISPLAY, in root-window (virtual desktop) coordinates. Windows come from
// the window manager's stacking list (_NET_CLIENT_LIST_STACKING) with their
// frames (_NET_FRAME_EXTENTS); without a window manager from the root
// window's children in stacking order. Without an X display (Wayland, the
// off-screen platform) there is no pointer and no window.
#include "screen/OvScreenRect.h"

#include <cstdint>

namespace OvWindowUnderCursor {
// False without an X display.
bool cursorPosition(int32_t* x, int32_t* y);
// The topmost viewable top-level window whose rectangle holds the point,
// `skip` (the asking window) left out; false when there is none.
bool topWindowAt(int32_t x, int32_t y, uint32_t skip, uint32_t* window, OvScreenRect* rect);
}

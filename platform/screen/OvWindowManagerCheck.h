#pragma once
// Whether a window manager runs on the X display named by $DISPLAY, as EWMH
// announces one: the root window's _NET_SUPPORTING_WM_CHECK names a window
// that names itself the same way. Without one (a bare X server, as show
// machines often run) nobody maximises or places a window for the program.
namespace OvWindowManagerCheck {
// False without an X display too.
bool isRunning();
// Whether a compositing manager owns the first screen's _NET_WM_CM_S0
// selection: only then do the transparent pixels of a translucent window
// show what lies below (without one they are black). False without an X
// display too.
bool isCompositing();
}

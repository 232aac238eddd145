#pragma once
// Whether a window manager runs on the X display named by $DISPLAY, as EWMH
// announces one: the root window's _NET_SUPPORTING_WM_CHECK names a window
// that names itself the same way. Without one (a bare X server, as show
// machines often run) nobody maximises or places a window for the program.
namespace OvWindowManagerCheck {
// False without an X display too.
bool isRunning();
}

#pragma once
// The monitors of the X display named by $DISPLAY, and the rectangles of its
// windows, in root-window (virtual desktop) coordinates.
#include "screen/OvScreenRect.h"

#include <cstdint>
#include <vector>

namespace OvScreenMonitors {
// Each monitor's full area in the order XRandR lists them; the whole screen
// as one monitor when XRandR lists none; empty without a display.
std::vector<OvScreenRect> monitors();
// The window's outer rectangle (border included); false when the id names no window.
bool windowRect(uint32_t window, OvScreenRect* rect);
}

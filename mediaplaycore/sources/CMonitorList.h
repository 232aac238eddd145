#pragma once
// The display monitors in the system's order, turning a monitor index or a
// window, with an optional inner rectangle, into a rectangle on the virtual
// desktop. The screen capture uses it to find the area it copies.
#include "comlite/OvComTypes.h"
#include "comlite/OvWinRect.h"

#include <cstdint>
#include <vector>

class CMonitorList {
public:
    // Empties the list and fills it from the display's monitors.
    void Build();
    void Release() { m_monitors.clear(); }
    int32_t Count() const { return static_cast<int32_t>(m_monitors.size()); }

    // False for an index outside the list.
    bool MonitorRect(int32_t index, const RECT& inner, RECT* result) const;
    // False for a null handle or one that names no window.
    bool WindowRect(HWND window, const RECT& inner, RECT* result) const;

    // An inner rectangle of four zeros means the whole area; any other is moved
    // by the area's origin and not clipped to it.
    static RECT ApplyInner(const RECT& area, const RECT& inner);

private:
    std::vector<RECT> m_monitors;
};

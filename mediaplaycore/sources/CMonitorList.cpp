#include "sources/CMonitorList.h"

#include "screen/OvScreenMonitors.h"

#include <cstdint>

void CMonitorList::Build()
{
    m_monitors.clear();
    for (const OvScreenRect& monitor : OvScreenMonitors::monitors())
        m_monitors.push_back({monitor.left, monitor.top, monitor.right, monitor.bottom});
}

RECT CMonitorList::ApplyInner(const RECT& area, const RECT& inner)
{
    if (inner.left == 0 && inner.top == 0 && inner.right == 0 && inner.bottom == 0)
        return area;
    return {area.left + inner.left, area.top + inner.top, area.left + inner.right, area.top + inner.bottom};
}

bool CMonitorList::MonitorRect(int32_t index, const RECT& inner, RECT* result) const
{
    if (index < 0 || index > Count() - 1 || !result)
        return false;
    *result = ApplyInner(m_monitors[static_cast<size_t>(index)], inner);
    return true;
}

bool CMonitorList::WindowRect(HWND window, const RECT& inner, RECT* result) const
{
    OvScreenRect area;
    if (!window || window > UINT32_MAX || !result || !OvScreenMonitors::windowRect(static_cast<uint32_t>(window), &area))
        return false;
    *result = ApplyInner({area.left, area.top, area.right, area.bottom}, inner);
    return true;
}

#include "screen/OvScreenMonitors.h"

#include "screen/OvXcbConnection.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {
void appendRandrMonitors(xcb_connection_t* connection, xcb_window_t root, std::vector<OvScreenRect>* monitors)
{
    xcb_randr_query_version_reply_t* version =
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr);
    const bool hasMonitors = version && (version->major_version > 1 || version->minor_version >= 5);
    std::free(version);
    if (!hasMonitors)
        return;
    xcb_randr_get_monitors_reply_t* reply =
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr);
    if (!reply)
        return;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* info = it.data;
        monitors->push_back({info->x, info->y, info->x + info->width, info->y + info->height});
    }
    std::free(reply);
}
} // namespace

std::vector<OvScreenRect> OvScreenMonitors::monitors()
{
    std::vector<OvScreenRect> monitors;
    OvXcbConnection x;
    if (!x.isOpen())
        return monitors;
    appendRandrMonitors(x.connection(), x.root(), &monitors);
    if (monitors.empty())
        monitors.push_back({0, 0, x.screen()->width_in_pixels, x.screen()->height_in_pixels});
    return monitors;
}

bool OvScreenMonitors::windowRect(uint32_t window, OvScreenRect* rect)
{
    OvXcbConnection x;
    if (window == 0 || !x.isOpen())
        return false;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x.connection(), xcb_get_geometry(x.connection(), window), nullptr);
    if (!geometry)
        return false;
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        x.connection(), xcb_translate_coordinates(x.connection(), window, x.root(), 0, 0), nullptr);
    const bool ok = origin != nullptr;
    if (ok && rect) {
        const int32_t border = geometry->border_width;
        rect->left = origin->dst_x - border;
        rect->top = origin->dst_y - border;
        rect->right = origin->dst_x + geometry->width + border;
        rect->bottom = origin->dst_y + geometry->height + border;
    }
    std::free(origin);
    std::free(geometry);
    return ok;
}

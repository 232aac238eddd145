#pragma once
// How a cloud-platform message finds its handler. Every message the
// platform sends is one JSON object whose text "type" names it; the host's
// message receiver calls the handler operation of that type (on the
// OvWebSocketResponeHandler, with the object and the cloud socket) and sends
// the non-empty text it returns back on the cloud socket. A message without
// a known "type" is logged and left unanswered.
//
//   "type"                     handler operation                           reply "type"
//   "orvane_login"             onResponeCloudPlatformMsg_Login             none (a status report follows)
//   "orvane_playlist"          onResponeCloudPlatformMsg_DropFile          "orvane_playlist"
//   "orvane_delete_playlist"   onResponeCloudPlatformMsg_DelFileOnPos      "orvane_delete_playlist"
//   "orvane_get_devices"       onResponeCloudPlatformMsg_GetAllFiles       "orvane_get_devices"
//   "orvane_rtmp_push_start"   onResponeCloudPlatformMsg_PushStreamStart   "orvane_rtmp_push_start"
//   "orvane_rtmp_push_stop"    onResponeCloudPlatformMsg_PushStreamStop    "orvane_rtmp_push_stop"
//
// A command carries "orvane_server_id", "uuid" and "data"; the reply carries
// "role" "orvane", "orvane_server_id", "type", "state", "uuid" and, where the
// command has results, "params". The program sends "orvane_status" reports
// by itself. PROTOCOL.md beside this file gives every form.
#include <QLatin1String>
#include <QString>

namespace OvCloudMessageTypes {

inline const QLatin1String routingKey("type");

struct Entry
{
    const char *type;
    const char *operation;
};

inline constexpr Entry entries[] = {
    {"orvane_login", "onResponeCloudPlatformMsg_Login"},
    {"orvane_playlist", "onResponeCloudPlatformMsg_DropFile"},
    {"orvane_delete_playlist", "onResponeCloudPlatformMsg_DelFileOnPos"},
    {"orvane_get_devices", "onResponeCloudPlatformMsg_GetAllFiles"},
    {"orvane_rtmp_push_start", "onResponeCloudPlatformMsg_PushStreamStart"},
    {"orvane_rtmp_push_stop", "onResponeCloudPlatformMsg_PushStreamStop"},
};

// The handler operation of a message type, or null.
inline const char *operationFor(const QString &type)
{
    for (const Entry &entry : entries)
        if (type == QLatin1String(entry.type))
            return entry.operation;
    return nullptr;
}

} // namespace OvCloudMessageTypes

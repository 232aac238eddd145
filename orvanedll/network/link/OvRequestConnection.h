#pragma once
// The connection a station request came by, as the link saw it: the facts
// a handler's sender rule is decided on. Copied when the request is handed
// to another thread, so it outlives the connection.
#include <QString>

struct OvRequestConnection
{
    QString name;     // the peer's key
    QString address;  // where its connection comes from
    int role = 0;     // the role bits it holds
    bool proven = false;
};

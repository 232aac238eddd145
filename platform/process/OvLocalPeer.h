#pragma once
// Who is at the other end of a local stream socket, as the kernel tells it.
#include <QtGlobal>

class OvLocalPeer
{
public:
    // True when the process connected through the socket runs as this
    // process's own user; false when it does not or cannot be told.
    static bool isSameUser(qintptr socketDescriptor);
    // The process id of the process at the other end (for a listening
    // peer, the one that listened); -1 when it cannot be told.
    static qint64 processId(qintptr socketDescriptor);
};

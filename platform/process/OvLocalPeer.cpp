#include "process/OvLocalPeer.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

bool OvLocalPeer::isSameUser(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return false;
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

#include "process/OvLocalPeer.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool peerCredentials(qintptr socketDescriptor, struct ucred &credentials)
{
    if (socketDescriptor < 0)
        return false;
    socklen_t length = sizeof credentials;
    return getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
        && length == sizeof credentials;
}

} // namespace

bool OvLocalPeer::isSameUser(qintptr socketDescriptor)
{
    struct ucred credentials {};
    return peerCredentials(socketDescriptor, credentials) && credentials.uid == geteuid();
}

qint64 OvLocalPeer::processId(qintptr socketDescriptor)
{
    struct ucred credentials {};
    if (!peerCredentials(socketDescriptor, credentials) || credentials.pid <= 0)
        return -1;
    return credentials.pid;
}

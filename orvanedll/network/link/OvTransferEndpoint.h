#pragma once
// What answers a connection's transfer requests (-2 to -6) and moves the
// files over its transfer socket. The connection owns it and ends it before
// it closes its sockets, so a data thread that holds the transfer socket
// has given it back by then. The main program's core and the daemon's
// each make their own through the connection's owner.
#include "datapack/OvDataPack.h"
#include "network/link/OvRequestConnection.h"

#include <QVariant>

class OvTransferEndpoint
{
public:
    virtual ~OvTransferEndpoint() = default;
    // The answer to transfer request `type` from the connection's peer.
    virtual QVariant answerRequest(int type, const OvRequestConnection &sender, const OvDataPack &pack) = 0;
};

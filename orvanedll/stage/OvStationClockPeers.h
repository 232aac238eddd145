#pragma once
// The station network as the network play clock needs it: the role of a
// peer, whether its connection proved the station secret, this station's
// address on the station network, and the request that asks a peer to
// follow this station's clock. The station network installs itself; until
// then there are no peers and nothing is asked.
#include "shell/OvInstalledSeam.h"

#include <QString>

#include <functional>

class OvDataPack;

class OvStationClockPeers : public OvInstalledSeam<OvStationClockPeers>
{
public:
    virtual ~OvStationClockPeers() = default;

    // Role bits of the named peer's node (1 control end), 0 when unknown.
    virtual int nodeRole(const QString &peer) const;
    // Whether the named peer's connection proved the station secret.
    virtual bool isProven(const QString &peer) const;
    // The address of the named peer's connection, for the log.
    virtual QString peerAddress(const QString &peer) const;
    // This station's address on the station network's interface.
    virtual QString localAddress() const;
    // Connections to peers in the roles of the mask.
    virtual int connectionCount(int roleMask) const;
    // Sends request `id` with the pack to the peer; `done` gets whether the
    // peer answered true within `waitMs`. False when nothing was sent.
    virtual bool sendRequest(const QString &peer, int id, const OvDataPack &pack, int waitMs,
                             std::function<void(bool)> done);
};

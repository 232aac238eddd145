#pragma once
// The station network as the command framework sees it: where forwarded
// commands go, and the few facts about this station that decide forwarding.
// The station-network subsystem installs its implementation at start-up;
// until then a null network keeps every command on this station.
#include "command/OvCommandTypes.h"

class OvDataPack;

namespace OvCMD {

class OvStationNetwork
{
public:
    virtual ~OvStationNetwork();

    // Whether the network core is loaded; without one nothing is sent.
    virtual bool hasCore() const = 0;
    // Role value of this station's node (1 = control end; 2 without a core).
    virtual int localRole() const = 0;
    // Peers known in any of the node roles of the mask (role bits 0x4
    // backup, 0x8 slave, 0x10 display); a network without peers knows none.
    virtual int peerCount(int roleMask) const
    {
        (void)roleMask;
        return 0;
    }
    // Whether this station may start commands of its own. A station without
    // a core always may; a network with a core answers as its core does.
    virtual bool mayOriginateCommands() const { return true; }
    // Whether the address is one of the stations of this station's group
    // (a network without stations knows none).
    virtual bool knowsStationAddress(const QString &address) const
    {
        (void)address;
        return false;
    }
    // The host address of this station's node record as text ("" without one).
    virtual QString localAddress() const { return {}; }
    // Whether commands from peers are relayed and run here.
    virtual bool peerCommandsAccepted() const = 0;
    // Sends a command to the peers that the forwarding flags select. The pack
    // is a deep copy made for this call or a command's fixed pack, which
    // nothing changes any more; the network may keep it and read it on
    // another thread, but never changes it. Failures are not reported to the
    // caller.
    virtual void sendCommandToPeers(int forwardingFlags, int typeId, const OvDataPack &pack) = 0;

    // The installed network, or the null one when none is installed.
    static OvStationNetwork *current();
    // Installs a network (nullptr reinstalls the null one); returns the one
    // it replaces so a caller can put it back. Main thread only.
    static OvStationNetwork *install(OvStationNetwork *network);
};

} // namespace OvCMD

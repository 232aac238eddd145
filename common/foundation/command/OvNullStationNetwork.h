#pragma once
// The station network of a station that has none yet: no core, the default
// node role, peer commands accepted, and nothing sent anywhere.
#include "command/OvStationNetwork.h"

namespace OvCMD {

class OvNullStationNetwork : public OvStationNetwork
{
public:
    static constexpr int defaultRole = 2;

    bool hasCore() const override { return false; }
    int localRole() const override { return defaultRole; }
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int, int, const OvDataPack &) override {}
};

} // namespace OvCMD

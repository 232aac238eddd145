#pragma once
// A station network whose core is loaded, installed for its lifetime; it
// keeps what would go to the peers (type id and pack of each command).
#include "command/OvStationNetwork.h"

#include <utility>
#include <vector>

namespace MediaTest {

class RecordingNetwork : public OvCMD::OvStationNetwork
{
public:
    RecordingNetwork() { previous = install(this); }
    ~RecordingNetwork() override { install(previous); }
    bool hasCore() const override { return true; }
    int localRole() const override { return 2; }
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int, int typeId, const OvDataPack &pack) override { sent.push_back({typeId, pack}); }

    std::vector<std::pair<int, OvDataPack>> sent;
    OvCMD::OvStationNetwork *previous = nullptr;
};

} // namespace MediaTest

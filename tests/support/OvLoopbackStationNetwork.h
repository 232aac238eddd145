#pragma once
// The command framework's view of a loopback station: it has a core, the
// station's role, and commands from peers are accepted. Installing is
// scoped: the network in place before comes back when this one goes.
// Header-only, so only suites that link the command framework pull it in.
#include "support/OvLoopbackStation.h"

#include "command/OvStationNetwork.h"

class OvLoopbackStationNetwork : public OvCMD::OvStationNetwork
{
public:
    explicit OvLoopbackStationNetwork(OvTest::LoopbackStation &station) : m_station(station)
    {
        m_previous = OvCMD::OvStationNetwork::install(this);
    }
    ~OvLoopbackStationNetwork() override { OvCMD::OvStationNetwork::install(m_previous); }
    OvLoopbackStationNetwork(const OvLoopbackStationNetwork &) = delete;
    OvLoopbackStationNetwork &operator=(const OvLoopbackStationNetwork &) = delete;

    bool hasCore() const override { return true; }
    int localRole() const override { return m_station.role(); }
    int peerCount(int roleMask) const override { return m_station.connectionNames(roleMask).size(); }
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int, int, const OvDataPack &) override {}

private:
    OvTest::LoopbackStation &m_station;
    OvCMD::OvStationNetwork *m_previous = nullptr;
};

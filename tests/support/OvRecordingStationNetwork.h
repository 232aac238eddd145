#pragma once
// A station network for command tests: it records every command handed to it
// (forwarding flags, type id, pack) and lets the test set the station's
// facts. Installing is scoped: the network in place before comes back when
// the recorder is destroyed. Header-only, so only suites that link the
// command framework pull it in.
#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"

#include <QStringList>

#include <functional>
#include <vector>

class OvRecordingStationNetwork : public OvCMD::OvStationNetwork
{
public:
    struct SentCommand
    {
        int forwardingFlags = 0;
        int typeId = 0;
        OvDataPack pack;
    };

    OvRecordingStationNetwork() { m_previous = OvCMD::OvStationNetwork::install(this); }
    ~OvRecordingStationNetwork() override { OvCMD::OvStationNetwork::install(m_previous); }

    OvRecordingStationNetwork(const OvRecordingStationNetwork &) = delete;
    OvRecordingStationNetwork &operator=(const OvRecordingStationNetwork &) = delete;

    bool hasCore() const override { return coreLoaded; }
    int localRole() const override { return role; }
    bool peerCommandsAccepted() const override { return acceptsPeerCommands; }
    bool knowsStationAddress(const QString &address) const override { return stationAddresses.contains(address); }
    QString localAddress() const override { return nodeAddress; }
    void sendCommandToPeers(int forwardingFlags, int typeId, const OvDataPack &pack) override
    {
        sent.push_back(SentCommand{forwardingFlags, typeId, pack});
        if (onSend)
            onSend(sent.back());
    }

    bool coreLoaded = true;
    int role = 2;
    bool acceptsPeerCommands = true;
    QStringList stationAddresses;   // the group's stations
    QString nodeAddress;            // this station's node record
    std::vector<SentCommand> sent;
    // Called after each send is recorded; tests use it to log the order.
    std::function<void(const SentCommand &)> onSend;

private:
    OvCMD::OvStationNetwork *m_previous = nullptr;
};

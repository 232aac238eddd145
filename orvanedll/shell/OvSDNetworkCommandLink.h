#pragma once
// The station network service as the command framework sees it: a local
// top-level command goes to the stations this one controls, and only while
// no station controls this one; commands from peers are taken (the service
// itself runs only those of the controlling station).
#include "command/OvStationNetwork.h"

class OvSDNetwork;

class OvSDNetworkCommandLink : public OvCMD::OvStationNetwork
{
public:
    explicit OvSDNetworkCommandLink(OvSDNetwork &service) : m_service(service) {}

    bool hasCore() const override;
    int localRole() const override;
    int peerCount(int roleMask) const override;
    bool mayOriginateCommands() const override;
    bool knowsStationAddress(const QString &address) const override;
    QString localAddress() const override;
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int forwardingFlags, int typeId, const OvDataPack &pack) override;

private:
    OvSDNetwork &m_service;
};

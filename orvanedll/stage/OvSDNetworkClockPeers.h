#pragma once
// The station network service as the network play clock reaches it.
#include "stage/OvStationClockPeers.h"

class OvSDNetwork;

class OvSDNetworkClockPeers : public OvStationClockPeers
{
public:
    explicit OvSDNetworkClockPeers(OvSDNetwork &service) : m_service(service) {}

    // Takes the seam's place once the station network service exists
    // (an early start-up hook); released with the other singletons.
    static void installOnService();

    int nodeRole(const QString &peer) const override;
    bool isProven(const QString &peer) const override;
    QString peerAddress(const QString &peer) const override;
    QString localAddress() const override;
    int connectionCount(int roleMask) const override;
    bool sendRequest(const QString &peer, int id, const OvDataPack &pack, int waitMs,
                     std::function<void(bool)> done) override;

private:
    OvSDNetwork &m_service;
};

#pragma once
// What the command framework hands a station process's real network,
// told from outside: this stands in front of the network installed before
// it (the station network service's link to its core), passes every call
// on, and tells each command the framework sends with the number of
// related stations of the flags' roles that it went to (none while another
// station controls this one, as the service then sends nothing). Installing
// is scoped: the network behind comes back when this one goes.
// Header-only, so only suites that link the command framework pull it in.
#include "shell/OvSDNetwork.h"

#include "command/OvStationNetwork.h"

#include <functional>

class OvTellingStationNetwork : public OvCMD::OvStationNetwork
{
public:
    explicit OvTellingStationNetwork(OvSDNetwork &service) : m_service(service)
    {
        m_behind = OvCMD::OvStationNetwork::install(this);
    }
    ~OvTellingStationNetwork() override { OvCMD::OvStationNetwork::install(m_behind); }
    OvTellingStationNetwork(const OvTellingStationNetwork &) = delete;
    OvTellingStationNetwork &operator=(const OvTellingStationNetwork &) = delete;

    bool hasCore() const override { return m_behind->hasCore(); }
    int localRole() const override { return m_behind->localRole(); }
    int peerCount(int roleMask) const override { return m_behind->peerCount(roleMask); }
    bool mayOriginateCommands() const override { return m_behind->mayOriginateCommands(); }
    bool knowsStationAddress(const QString &address) const override { return m_behind->knowsStationAddress(address); }
    QString localAddress() const override { return m_behind->localAddress(); }
    bool peerCommandsAccepted() const override { return m_behind->peerCommandsAccepted(); }
    void sendCommandToPeers(int forwardingFlags, int typeId, const OvDataPack &pack) override
    {
        const int reached = m_service.isIndependent() ? m_service.relatedConnectionNames(forwardingFlags).size() : 0;
        m_behind->sendCommandToPeers(forwardingFlags, typeId, pack);
        if (onSend)
            onSend(forwardingFlags, typeId, reached);
    }

    // Tells each command sent: its forwarding flags, type and the number of
    // related stations it went to.
    std::function<void(int flags, int typeId, int reached)> onSend;

private:
    OvSDNetwork &m_service;
    OvCMD::OvStationNetwork *m_behind = nullptr;
};

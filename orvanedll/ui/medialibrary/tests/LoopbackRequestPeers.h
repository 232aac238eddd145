#pragma once
// The station network's requests over a loopback station: the peers that
// proved the secret stay related (a peer that dies stays one, so a request
// to it runs into its time-out as with a real station), and requests travel
// over the station's connections. Installed while it lives.
#include "shell/OvSDNetwork.h"
#include "support/OvLoopbackStation.h"

#include "datapack/OvDataPack.h"

class LoopbackRequestPeers : public OvSDNetwork
{
public:
    explicit LoopbackRequestPeers(OvTest::LoopbackStation &station) : m_station(station) { install(this); }
    ~LoopbackRequestPeers() override { install(nullptr); }
    LoopbackRequestPeers(const LoopbackRequestPeers &) = delete;
    LoopbackRequestPeers &operator=(const LoopbackRequestPeers &) = delete;

    // Peers that proved the secret once, with their roles.
    QMap<QString, int> related;
    void relate(const QString &peer) { related.insert(peer, m_station.peerRole(peer)); }

    bool hasCore() const override { return true; }
    int localRole() const override { return m_station.role(); }
    QStringList connectionNames(int roleMask) const override { return m_station.connectionNames(roleMask); }
    QStringList relatedConnectionNames(int roleMask) const override
    {
        QStringList names = m_station.connectionNames(roleMask);
        for (auto peer = related.cbegin(); peer != related.cend(); ++peer)
            if ((peer.value() & roleMask) && !names.contains(peer.key()))
                names.append(peer.key());
        return names;
    }
    bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done) override
    {
        return m_station.sendRequest(name, type, OvDataPack::toByteArray(pack), false, waitMs, std::move(done));
    }

private:
    OvTest::LoopbackStation &m_station;
};

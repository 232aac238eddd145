#pragma once
// The network play clock's view of a loopback station: peer roles, proof and
// addresses come from the station's connections, and request 11003 travels
// over them. Installed while it lives. Header-only, so only suites that link
// the stage area pull it in.
#include "support/OvLoopbackStation.h"

#include "datapack/OvDataPack.h"
#include "stage/OvStationClockPeers.h"

#include <QDataStream>

class OvLoopbackClockPeers : public OvStationClockPeers
{
public:
    explicit OvLoopbackClockPeers(OvTest::LoopbackStation &station) : m_station(station) { install(this); }
    ~OvLoopbackClockPeers() override { install(nullptr); }
    OvLoopbackClockPeers(const OvLoopbackClockPeers &) = delete;
    OvLoopbackClockPeers &operator=(const OvLoopbackClockPeers &) = delete;

    int nodeRole(const QString &peer) const override { return m_station.peerRole(peer); }
    bool isProven(const QString &peer) const override { return m_station.isProven(peer); }
    QString peerAddress(const QString &peer) const override { return m_station.peerAddress(peer); }
    QString localAddress() const override { return m_station.localAddress(); }
    int connectionCount(int roleMask) const override { return m_station.connectionNames(roleMask).size(); }
    bool sendRequest(const QString &peer, int id, const OvDataPack &pack, int waitMs,
                     std::function<void(bool)> done) override
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << pack;
        return m_station.sendRequest(peer, id, bytes, false, waitMs,
                                     [done](const QVariant &result, bool answered) {
                                         if (done)
                                             done(answered && result.toBool());
                                     });
    }

private:
    OvTest::LoopbackStation &m_station;
};

#pragma once
// The station footers' master on the real station core: this process, the
// station network service on its own core relating on its own with the
// stations it is told of, with the network play clock behind bus 2516 as
// the player binding runs it (over a recording player: the clock asks,
// through the service, every peer whose relation was built to follow). Its
// peers are OvTest::CorePeerProcess stations.
#include "shell/OvSDNetwork.h"
#include "stage/OvPeerClock.h"
#include "stage/OvSDNetworkClockPeers.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvCorePeerProcess.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/RecordingPlayer.h"

#include <memory>

namespace FooterCoreTest {

using OvTest::setStationSettings;
using OvTest::stationKey;

// The play clock of the master as its player binding runs it: a relation
// built or gone (bus 2516) starts or stops it for that peer.
class BusPeerClock : public QObject
{
public:
    BusPeerClock() : clock(&player) { OvMsgEngine::instance()->subscribe(this, OvSDNetwork::RelationChanged); }
    ~BusPeerClock() override { OvMsgEngine::instance()->removeReceiver(this); }

    MediaTest::RecordingPlayer player;
    OvPeerClock clock;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *relation = any ? any->valueAs<OvRelationMessage>() : nullptr)
            clock.applyPeerClock(std::get<0>(*relation), std::get<2>(*relation));
    }
};

// This process as the master of `peers` (their names), each at its own
// discovery port.
class CoreMaster
{
public:
    CoreMaster(const QString &equipmentName, int role, quint16 port, const QList<quint16> &peerPorts,
               const QByteArray &secret)
        : CoreMaster(equipmentName, role, OvTest::loopbackStationSetup(QStringLiteral("master"), port, peerPorts, secret),
                     std::make_unique<OvSDNetwork>())
    {
    }
    // On a core of that setup, with a service of the test's own kind.
    CoreMaster(const QString &equipmentName, int role, OvStationClient::Setup setup,
               std::unique_ptr<OvSDNetwork> service)
    {
        setStationSettings(equipmentName, role);
        m_station = std::make_unique<OvTest::StationService>(std::move(setup), std::move(service));
        m_peers = std::make_unique<OvSDNetworkClockPeers>(m_station->service());
        OvStationClockPeers::install(m_peers.get());
    }
    ~CoreMaster()
    {
        OvStationClockPeers::install(nullptr);
        m_clock.reset();
    }
    // Starts the core and relates with the named stations of the peer role.
    bool start(int peerRole, const QStringList &names)
    {
        QStringList keys;
        for (const QString &name : names)
            keys << stationKey(name);
        return startWithKeys(peerRole, keys);
    }
    // The same with the stations' keys (a display end's is its address).
    bool startWithKeys(int peerRole, const QStringList &keys)
    {
        if (!m_station->start())
            return false;
        m_station->service().autoBuildRelations(peerRole, true);
        m_station->service().upgradeSettings(peerRole, keys);
        return true;
    }
    OvSDNetwork &service() { return m_station->service(); }

private:
    std::unique_ptr<OvTest::StationService> m_station;
    std::unique_ptr<OvSDNetworkClockPeers> m_peers;
    std::unique_ptr<BusPeerClock> m_clock = std::make_unique<BusPeerClock>();
};

} // namespace FooterCoreTest

// The network play clock between stations on the real station core over
// 127.0.0.1 with the station secret: this process is the master (its real
// player core behind its binding, the station network service on its own
// core relating on its own with its slave); the slave is this program
// started again, answering request 11003 with the product's handler. The
// master's binding starts the clock when the relation is built and asks the
// slave to follow; the slave obeys the master's proven connection only; a
// station without the secret is refused and starts no clock.
#include "stage/OvPeerClock.h"
#include "ovconfig/OvConfiger.h"
#include "stage/OvSDNetworkClockPeers.h"
#include "stage/OvVideoPlayerBinding.h"
#include "StageTestSupport.h"

#include "support/OvBusRecorder.h"
#include "support/OvCorePeerProcess.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvLogCapture.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"
#include "support/RecordingPlayer.h"

#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"

#include <gtest/gtest.h>

#include <memory>

namespace PeerClockStations {

const QByteArray secret = "station secret of the test";
const int masterRole = 2;
const int slaveRole = 8;
const QString slaveCase = QStringLiteral("PeerClockStationsTest.DISABLED_Slave");


// This process as the master of one slave at its own discovery port.
struct PeerClockStationsTest : ::testing::Test
{
    void SetUp() override
    {
        if (OvTest::isCorePeerProcess())
            return;
        ASSERT_NE(StageTest::RealBinding::player(), nullptr);
        ports = OvTest::freeUdpPorts(3);
        OvTest::setStationSettings(QStringLiteral("host-master"), masterRole);
        // Other masters on this machine may serve their clocks on 57000.
        OvConfiger::instance()->setConfigValue(QStringLiteral("PeerClockPort"), int(ports[2]));
        station = std::make_unique<OvTest::StationService>(
            OvTest::loopbackStationSetup(QStringLiteral("master"), ports[0], {ports[1]}, secret));
        peers = std::make_unique<OvSDNetworkClockPeers>(station->service());
        OvStationClockPeers::install(peers.get());
    }
    void TearDown() override
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("PeerClockPort"), 0);
        OvStationClockPeers::install(nullptr);
        station.reset();
    }
    void relateWithSlave()
    {
        ASSERT_TRUE(station->start());
        station->service().autoBuildRelations(slaveRole, true);
        station->service().upgradeSettings(slaveRole, {OvTest::stationKey(QStringLiteral("slave"))});
    }
    OvPeerClock &masterClock() { return StageTest::RealBinding::binding()->peerClock(); }

    QList<quint16> ports;
    std::unique_ptr<OvTest::StationService> station;
    std::unique_ptr<OvSDNetworkClockPeers> peers;
};

} // namespace PeerClockStations

using PeerClockStations::PeerClockStationsTest;

// The slave's side. "ask <key> <id>" sends request <id> to that station
// (with the clock's pack) and says "answer <result>".
TEST_F(PeerClockStationsTest, DISABLED_Slave)
{
    if (!OvTest::isCorePeerProcess())
        GTEST_SKIP() << "started only as a slave station process";
    EXPECT_EQ(OvTest::runCorePeer(PeerClockStations::slaveRole, PeerClockStations::secret,
                                  [](OvSDNetwork &service, const QString &line) {
                                      const QStringList words = line.split(QLatin1Char(' '));
                                      if (words.size() != 3 || words[0] != QLatin1String("ask"))
                                          return;
                                      OvDataPack pack;
                                      pack.setValue(QStringLiteral("mod"), 1);
                                      pack.setValue(QStringLiteral("host"), QStringLiteral("203.0.113.9"));
                                      const QVariant result =
                                          service.sendRequest(words[1], words[2].toInt(), pack, false, 5000);
                                      OvTest::say(QStringLiteral("answer ") +
                                                  (result.isValid() ? result.toString() : QStringLiteral("none")));
                                  }),
              0);
}

TEST_F(PeerClockStationsTest, AProvenSlaveFollowsTheMastersClock)
{
    OvBusRecorder bus({OvPeerClock::MsgPeerFollows});
    {
        OvTest::CorePeerProcess slave(PeerClockStations::slaveCase, QStringLiteral("slave"), ports[1], ports[0]);
        ASSERT_TRUE(slave.ready()) << qPrintable(slave.said());
        relateWithSlave();

        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !bus.ids.isEmpty(); }, 60000))
            << "the slave answered the follow request" << qPrintable(slave.said());
        EXPECT_EQ(bus.texts, QStringList{OvTest::stationKey(QStringLiteral("slave"))});
        EXPECT_TRUE(masterClock().isClockMaster()) << "the real core serves the clock";
        EXPECT_EQ(slave.ask(QStringLiteral("calls"), QStringLiteral("calls")),
                  QStringLiteral("SetSyncRole(1) SetClockRunMode(1,127.0.0.1,%1)").arg(ports[2]))
            << "the follower takes the master's host from the connection";
    }
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !masterClock().isClockMaster(); }, 30000))
        << "the last peer left: the clock stops";
}

TEST_F(PeerClockStationsTest, AStationWithoutTheSecretStartsNoClockAndIsLogged)
{
    OvTest::LogCapture log;
    OvTest::CorePeerProcess intruder(PeerClockStations::slaveCase, QStringLiteral("slave"), ports[1], ports[0],
                                     {{QString::fromLatin1(OvTest::peerSecretVariable), QStringLiteral("a guessed secret")}});
    ASSERT_TRUE(intruder.ready()) << qPrintable(intruder.said());
    relateWithSlave();
    OvTest::turnEventsFor(3000);

    EXPECT_FALSE(masterClock().isClockMaster()) << "no clock started";
    EXPECT_EQ(intruder.ask(QStringLiteral("calls"), QStringLiteral("calls")), QString()) << "its player was asked nothing";
    EXPECT_TRUE(station->service().connectionNames(0xFFFF).isEmpty()) << "no connection was taken";
    EXPECT_FALSE(station->service().isProvenPeer(OvTest::stationKey(QStringLiteral("slave"))));
    EXPECT_FALSE(log.linesContaining(QStringLiteral("Peer channel from 127.0.0.1"))
                     .filter(QStringLiteral("did not prove the station secret"))
                     .isEmpty())
        << "the refused channel is logged with its address: " << qPrintable(log.lines().join('\n'));
}

TEST_F(PeerClockStationsTest, AFollowerRefusesAStationThatIsNotItsMasterAndAnUnprovenOne)
{
    // A proven station of the group that is not the configured master asks
    // this process's station, which follows "127.0.0.1:master" only.
    OvConfiger::instance()->setConfigValue(QStringLiteral("ClockMaster"), OvTest::stationKey(QStringLiteral("master")));
    MediaTest::RecordingPlayerLoader followerPlayer;
    OvVideoPlayerLoader::install(&followerPlayer);
    OvTest::LogCapture log;
    OvTest::CorePeerProcess other(PeerClockStations::slaveCase, QStringLiteral("other"), ports[1], ports[0]);
    ASSERT_TRUE(other.ready()) << qPrintable(other.said());
    ASSERT_TRUE(station->start());
    const QString ownKey = OvTest::stationKey(QStringLiteral("master"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return station->service().isProvenPeer(OvTest::stationKey(QStringLiteral("other"))); },
                                60000));
    // The asker's key is not the configured master's: the product's
    // handler is not reached, and the refusal names the asker.
    EXPECT_NE(other.ask(QStringLiteral("ask ") + ownKey + QStringLiteral(" 11003"), QStringLiteral("answer")),
              QStringLiteral("true"));
    EXPECT_TRUE(followerPlayer.recorder.settingCalls.isEmpty());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("127.0.0.1:other"))
                     .filter(QStringLiteral("only the configured master's proven connection may send it"))
                     .isEmpty())
        << qPrintable(log.lines().join('\n'));
    EXPECT_EQ(other.ask(QStringLiteral("ask ") + ownKey + QStringLiteral(" 4242"), QStringLiteral("answer")),
              QStringLiteral("none"))
        << "an id without a handler is answered empty";
    OvVideoPlayerLoader::install(StageTest::RealBinding::binding());

    // The follower's own rule, whatever a transport delivered.
    MediaTest::RecordingPlayer player;
    OvDataPack pack;
    struct Case
    {
        const char *peer;
        bool proven;
    };
    for (const Case &c : {Case{"127.0.0.1:master", false}, Case{"127.0.0.1:other", true}}) {
        EXPECT_FALSE(OvPeerClock::followMaster(&player, QString::fromLatin1(c.peer), QStringLiteral("127.0.0.1"),
                                               c.proven, pack))
            << c.peer;
    }
    EXPECT_TRUE(player.settingCalls.isEmpty());
}

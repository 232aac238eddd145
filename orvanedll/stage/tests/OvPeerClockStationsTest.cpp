// The network play clock between stations joined over 127.0.0.1 with the
// station secret: the master's binding starts the clock when a proven peer
// connects and asks it to follow; the follower's handler of request 11003
// obeys the master's proven connection; a station without the secret is
// refused, starts no clock and is logged with its address.
#include "stage/OvPeerClock.h"
#include "stage/OvVideoPlayerBinding.h"
#include "StageTestSupport.h"

#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvLoopbackClockPeers.h"
#include "support/OvLoopbackStation.h"
#include "support/OvWaitUntil.h"
#include "support/OvLoopbackStationNetwork.h"
#include "support/RecordingPlayer.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using OvTest::LoopbackStation;

const QByteArray secret = "station secret of the test";

using OvTest::turnEventsUntil;

// The station network tells the binding of every peer that connects or
// leaves (bus 2516), as it does in the program.
void announcePeers(LoopbackStation &station)
{
    station.onPeer = [](const QString &peer, bool connected, bool) {
        using PeerEvent = std::tuple<QString, QList<QString>, bool>;
        OvMsgEngine::instance()->sendMessage(OvVideoPlayerBinding::MsgPeerConnection,
                                             PeerEvent(peer, {}, connected), false);
    };
}

// A follower answers request 11003 through the clock's own rule.
void followThroughClock(LoopbackStation &station, MediaTest::RecordingPlayer &player)
{
    station.setHandler(OvPeerClock::FollowRequest, [&player](const LoopbackStation::Request &request) {
        OvDataPack pack;
        QDataStream in(request.pack);
        in >> pack;
        return QVariant(OvPeerClock::followMaster(&player, request.connection, request.peerAddress, request.proven,
                                                  pack));
    });
}

struct PeerClockStationsTest : ::testing::Test
{
    void SetUp() override
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("ClockMaster"), QStringLiteral("master"));
        ASSERT_NE(StageTest::RealBinding::player(), nullptr);
        announcePeers(master);
    }
    // The master is this process's real player core behind its binding.
    OvPeerClock &masterClock() { return StageTest::RealBinding::binding()->peerClock(); }
    LoopbackStation master{QStringLiteral("master"), 2, secret};
    OvLoopbackStationNetwork network{master};
    OvLoopbackClockPeers peers{master};
    MediaTest::RecordingPlayer slavePlayer;
};

} // namespace

TEST_F(PeerClockStationsTest, AProvenSlaveFollowsTheMastersClock)
{
    OvBusRecorder bus({OvPeerClock::MsgPeerFollows});
    {
        LoopbackStation slave(QStringLiteral("slave"), 8, secret);
        followThroughClock(slave, slavePlayer);
        ASSERT_TRUE(slave.join(master));

        ASSERT_TRUE(turnEventsUntil([&] { return !bus.ids.isEmpty(); })) << "the slave answered the follow request";
        EXPECT_EQ(bus.texts, QStringList{"slave"});
        EXPECT_TRUE(masterClock().isClockMaster()) << "the real core serves the clock";
        EXPECT_EQ(slavePlayer.settingCalls, QStringList({"SetSyncRole(1)", "SetClockRunMode(1,127.0.0.1,57000)"}))
            << "the follower takes the master's host from the connection";
        EXPECT_EQ(slave.handled, QStringList{"11003 from master"});
    }
    ASSERT_TRUE(turnEventsUntil([&] { return !masterClock().isClockMaster(); })) << "the last peer left: the clock stops";
}

TEST_F(PeerClockStationsTest, AStationWithoutTheSecretStartsNoClockAndIsLogged)
{
    OvTest::LogCapture log;

    LoopbackStation intruder(QStringLiteral("intruder"), 8, "a guessed secret");
    followThroughClock(intruder, slavePlayer);
    EXPECT_FALSE(intruder.join(master));
    turnEventsUntil([&] { return master.connectionNames().isEmpty(); }, 2000);

    EXPECT_FALSE(masterClock().isClockMaster()) << "no clock started";
    EXPECT_TRUE(slavePlayer.settingCalls.isEmpty());
    EXPECT_TRUE(intruder.handled.isEmpty());
    EXPECT_TRUE(master.connectionNames().isEmpty()) << "the connection was closed";
    const QStringList refused = log.linesContaining(QStringLiteral("intruder"));
    ASSERT_FALSE(refused.filter(QStringLiteral("did not prove")).isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(refused.filter(QStringLiteral("No play clock for peer intruder at 127.0.0.1")).isEmpty())
        << "the clock logs the refused peer with its address";
}

TEST_F(PeerClockStationsTest, AFollowerRefusesAnUnprovenOrForeignMasterEvenWhenTheTransportDeliversIt)
{
    // A transport that let unproven requests through still meets the
    // follower's own check; so does a proven station that is not the master.
    LoopbackStation follower(QStringLiteral("slave"), 8, QByteArray());
    follower.deliverUnproven = true;
    followThroughClock(follower, slavePlayer);
    LoopbackStation open(QStringLiteral("master"), 2, QByteArray());
    ASSERT_FALSE(open.join(follower)) << "without a secret nothing is proven";
    ASSERT_TRUE(turnEventsUntil([&] { return follower.isConnected(QStringLiteral("master")); }));

    OvDataPack pack;
    pack.setValue(QStringLiteral("mod"), 1);
    pack.setValue(QStringLiteral("host"), QStringLiteral("203.0.113.9"));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << pack;
    EXPECT_FALSE(open.query(QStringLiteral("slave"), OvPeerClock::FollowRequest, bytes, false, 5000).toBool());

    LoopbackStation other(QStringLiteral("other"), 2, secret);
    LoopbackStation provenFollower(QStringLiteral("slave2"), 8, secret);
    followThroughClock(provenFollower, slavePlayer);
    ASSERT_TRUE(other.join(provenFollower));
    EXPECT_FALSE(other.query(QStringLiteral("slave2"), OvPeerClock::FollowRequest, bytes, false, 5000).toBool());
    EXPECT_TRUE(slavePlayer.settingCalls.isEmpty());

    EXPECT_FALSE(other.query(QStringLiteral("slave2"), 4242, bytes, false, 5000).isValid())
        << "an id without a handler is answered empty";
}

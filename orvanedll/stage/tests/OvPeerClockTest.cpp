// The network play clock between stations, against a recording player and
// stations of the test's own: who starts the clock, who is asked to follow,
// and whom a follower obeys.
#include "stage/OvPeerClock.h"
#include "stage/OvStationClockPeers.h"
#include "stage/OvVideoPlayerBinding.h"
#include "shell/OvSDNetwork.h"

#include "support/OvLogCapture.h"
#include "support/RecordingPlayer.h"

#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QMap>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// This station's part in the network.
class Network : public OvCMD::OvStationNetwork
{
public:
    bool hasCore() const override { return true; }
    int localRole() const override { return role; }
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int, int, const OvDataPack &) override {}
    int role = 2;
};

// The peers: role bits, proof and the requests asked of them.
class Peers : public OvStationClockPeers
{
public:
    int nodeRole(const QString &peer) const override { return roles.value(peer); }
    bool isProven(const QString &peer) const override { return proven.contains(peer); }
    QString peerAddress(const QString &peer) const override { return QStringLiteral("127.0.0.%1").arg(peer.size()); }
    QString localAddress() const override { return QStringLiteral("127.0.0.1"); }
    int connectionCount(int) const override { return connections; }
    bool sendRequest(const QString &peer, int id, const OvDataPack &pack, int, std::function<void(bool)>) override
    {
        requests.append(QStringLiteral("%1:%2:%3:%4:%5")
                            .arg(peer)
                            .arg(id)
                            .arg(pack.value(QStringLiteral("mod")).toInt())
                            .arg(pack.value(QStringLiteral("host")).toString())
                            .arg(pack.value(QStringLiteral("port")).toInt()));
        return true;
    }
    QMap<QString, int> roles;
    QStringList proven;
    int connections = 0;
    QStringList requests;
};

struct PeerClockTest : ::testing::Test
{
    void SetUp() override
    {
        previous = OvCMD::OvStationNetwork::install(&network);
        OvStationClockPeers::install(&peers);
        peers.roles = {{"slave", 0x8}, {"display", 0x10}, {"control", 1}, {"backupOnly", 0x2}};
        peers.proven = QStringList{"slave", "display", "control", "backupOnly"};
    }
    void TearDown() override
    {
        OvStationClockPeers::install(nullptr);
        OvCMD::OvStationNetwork::install(previous);
    }
    OvCMD::OvStationNetwork *previous = nullptr;
    Network network;
    Peers peers;
    MediaTest::RecordingPlayer player;
};

} // namespace

TEST_F(PeerClockTest, AMasterStartsTheClockOnceAndAsksEveryPeer)
{
    OvPeerClock clock(&player);
    clock.applyPeerClock(QStringLiteral("slave"), true);
    clock.applyPeerClock(QStringLiteral("display"), true);
    EXPECT_EQ(player.settingCalls, QStringList({"Reserved2", "SetSyncRole(0)", "SetClockRunMode(0,127.0.0.1,57000)",
                                                "Reserved2"}));
    EXPECT_EQ(peers.requests, QStringList({"slave:11003:1:127.0.0.1:57000", "display:11003:1:127.0.0.1:57000"}));
    EXPECT_TRUE(clock.isClockMaster());

    peers.connections = 1;
    clock.applyPeerClock(QStringLiteral("slave"), false);
    EXPECT_TRUE(clock.isClockMaster()) << "a peer is still connected";
    peers.connections = 0;
    player.settingCalls.clear();
    clock.applyPeerClock(QStringLiteral("display"), false);
    EXPECT_EQ(player.settingCalls, QStringList({"Reserved2", "SetSyncRole(-1)", "SetClockRunMode(-1,127.0.0.1,57000)"}));
    EXPECT_FALSE(clock.isClockMaster());
}

TEST_F(PeerClockTest, ControlEndsAndUnprovenPeersStartNothing)
{
    OvTest::LogCapture log;
    OvPeerClock clock(&player);
    clock.applyPeerClock(QStringLiteral("control"), true);
    peers.proven.removeAll(QStringLiteral("slave"));
    clock.applyPeerClock(QStringLiteral("slave"), true);
    clock.applyPeerClock(QStringLiteral("backupOnly"), true);
    EXPECT_EQ(player.settingCalls, QStringList({"Reserved2", "Reserved2"})) << "no clock started";
    EXPECT_TRUE(peers.requests.isEmpty());
    EXPECT_FALSE(clock.isClockMaster());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("127.0.0.5")).isEmpty()) << "the unproven peer is logged with its address";

    network.role = 1;   // this station is a control end
    clock.applyPeerClock(QStringLiteral("display"), true);
    EXPECT_EQ(player.settingCalls.size(), 2);
}

TEST_F(PeerClockTest, AFollowerOfAnotherRoleFollows)
{
    network.role = 8;
    OvPeerClock clock(&player);
    clock.applyPeerClock(QStringLiteral("display"), true);
    EXPECT_EQ(player.settingCalls, QStringList({"Reserved2", "SetSyncRole(1)"}));
    EXPECT_TRUE(peers.requests.isEmpty());
}

TEST_F(PeerClockTest, AFollowerObeysOnlyTheConfiguredMastersProvenConnection)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("ClockMaster"), QStringLiteral("master"));
    OvDataPack pack;
    pack.setValue(QStringLiteral("mod"), 1);
    pack.setValue(QStringLiteral("host"), QStringLiteral("203.0.113.9"));   // never used
    pack.setValue(QStringLiteral("port"), 57000);
    struct Case { const char *peer; bool proven; bool follows; };
    for (const Case &c : {Case{"master", false, false}, Case{"intruder", true, false}, Case{"master", true, true}}) {
        player.settingCalls.clear();
        EXPECT_EQ(OvPeerClock::followMaster(&player, QLatin1String(c.peer), QStringLiteral("127.0.0.7"), c.proven, pack),
                  c.follows)
            << c.peer;
        EXPECT_EQ(player.settingCalls.isEmpty(), !c.follows);
    }
    EXPECT_EQ(player.settingCalls, QStringList({"SetSyncRole(1)", "SetClockRunMode(1,127.0.0.7,57000)"}))
        << "the master's host is its connection's";
    player.settingCalls.clear();
    EXPECT_FALSE(OvPeerClock::followMaster(&player, QStringLiteral("intruder"), QStringLiteral("127.0.0.8"), true, pack, true))
        << "a configured master is the only one, whatever the relations say";
}

TEST_F(PeerClockTest, WithoutAConfiguredMasterTheRelatedMasterIsFollowed)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("ClockMaster"), QString());
    OvDataPack pack;
    pack.setValue(QStringLiteral("mod"), 1);
    struct Case { bool proven; bool related; bool follows; };
    for (const Case &c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        player.settingCalls.clear();
        EXPECT_EQ(OvPeerClock::followMaster(&player, QStringLiteral("master"), QStringLiteral("127.0.0.7"), c.proven, pack,
                                            c.related),
                  c.follows)
            << c.proven << c.related;
        EXPECT_EQ(player.settingCalls.isEmpty(), !c.follows);
    }
}

TEST_F(PeerClockTest, TheBindingRunsTheClockWhenPeersConnect)
{
    player.takesCallback = true;
    OvVideoPlayerBinding binding(&player);
    player.settingCalls.clear();
    // The message as the station network posts it.
    OvMsgEngine::instance()->sendMessage(OvVideoPlayerBinding::MsgPeerConnection,
                                         OvRelationMessage(QStringLiteral("slave"), {}, true), true);
    QCoreApplication::processEvents();
    EXPECT_EQ(player.settingCalls, QStringList({"Reserved2", "SetSyncRole(0)", "SetClockRunMode(0,127.0.0.1,57000)"}));
    EXPECT_TRUE(binding.peerClock().isClockMaster());
}

#include "remote/OvNetworkStatusManager.h"
#include "remote/daemonlink/OvDaemonNetData.h"

#include "msgbus/OvMsgEngine.h"
#include "shell/tests/OvStationFakes.h"
#include "shell/tests/OvWindowTestSupport.h"
#include "support/OvWaitUntil.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <tuple>

namespace NetworkStatusManagerTests {

using Record = OvNetworkStatusManager::Record;
using OvTest::turnEventsUntil;

constexpr int localChecks = OvStatusItemData::ProgramSeen | OvStatusItemData::RoleMatch
                          | OvStatusItemData::PasswordOk | OvStatusItemData::ConnectionStarted
                          | OvStatusItemData::ControlAllowed;

OvNetData station(const char *address, int role, const char *version = "4.0")
{
    OvNetData node;
    node.address = QHostAddress(QString::fromLatin1(address));
    node.name = QStringLiteral("machine %1").arg(QString::fromLatin1(address));
    node.identifier = QStringLiteral("Orvane Y4");
    node.version = QString::fromLatin1(version);
    node.role = role;
    return node;
}

OvDaemonLib::OvDaemonNetDataItem machine(const char *address, int cpu, bool password = false)
{
    OvDaemonLib::OvDaemonNetDataItem item;
    item.userName = QStringLiteral("host");
    item.address = QString::fromLatin1(address);
    item.product = QStringLiteral("Orvane Y4");
    item.product_version = QStringLiteral("4.0");
    item.cpu_usage = cpu;
    item.mem_usage = cpu + 1;
    item.pwd = password;
    return item;
}

class StatusManager : public ::testing::Test
{
protected:
    StatusManager()
    {
        useTestSettingsRoot();
        // The fakes' own stand-in manager steps aside: the suite drives
        // the real one.
        OvNetworkStatusManager::install(nullptr);
        net.local = station("127.0.0.1", 2);
        manager.setPing([this](const QString &address) {
            pinged.append(address);
            return true;
        });
    }

    void post(int id, const std::any &value = std::any())
    {
        OvMsgEngine::instance()->sendMessage(id, value, true);
        QCoreApplication::sendPostedEvents();
    }
    void report(const QList<OvDaemonLib::OvDaemonNetDataItem> &machines)
    {
        OvDaemonLib::OvDaemonNetData data;
        data.items = machines;
        OvDataPack pack;
        data.toPack(pack);
        post(13005, std::tuple<int, OvDataPack>(13005, pack));
    }
    Record only(const QString &key)
    {
        const QList<Record> records = manager.itemsOf(key);
        EXPECT_EQ(records.size(), 1) << key.toStdString();
        return records.value(0);
    }
    static bool has(const Record &record, int flags) { return record && (record->statusFlags & flags) == flags; }

    OvTest::StationFakes net;
    OvNetworkStatusManager manager;
    QStringList pinged;
};

TEST_F(StatusManager, NothingIsEvaluatedBeforeTheNetworkStarts)
{
    report({machine("127.0.0.1", 5), machine("127.0.0.2", 7)});
    EXPECT_TRUE(manager.localItem().isNull());
    ASSERT_EQ(manager.items().size(), 2);
    for (const Record &record : manager.items())
        EXPECT_EQ(record->statusFlags, 0);
    manager.tick();
    for (const Record &record : manager.items())
        EXPECT_EQ(record->statusFlags, 0);
}

TEST_F(StatusManager, TheLocalRecordPassesItsOwnChecksAndSeesItsDaemonOnlyWhenItReports)
{
    post(2514);
    const Record local = manager.localItem();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->key, QStringLiteral("127.0.0.1:Orvane Y4"));
    EXPECT_TRUE(has(local, localChecks));
    EXPECT_FALSE(has(local, OvStatusItemData::DaemonSeen));

    report({machine("127.0.0.1", 5)});
    EXPECT_TRUE(has(local, localChecks | OvStatusItemData::DaemonSeen));
    EXPECT_EQ(local->cpuUsage, 5);
    EXPECT_EQ(local->memUsage, 6);

    // The link drops: the daemon's data go, the local record misses it.
    post(13001, false);
    EXPECT_FALSE(has(local, OvStatusItemData::DaemonSeen));
    EXPECT_EQ(local->cpuUsage, -1);
}

TEST_F(StatusManager, TheLinkComingUpAsksTheDaemonForItsReports)
{
    OvRecordingDaemonLink link;
    link.connected = true;
    post(13001, true);
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent[0].first, 13003);
}

TEST_F(StatusManager, AMachineMissingFromTheNextReportLosesTheDaemonAsSource)
{
    post(2514);
    report({machine("127.0.0.1", 5), machine("127.0.0.2", 30)});
    const Record other = only(QStringLiteral("127.0.0.2:Orvane Y4"));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->has(OvStatusItemData::SourceDaemon));
    EXPECT_EQ(other->cpuUsage, 30);
    EXPECT_TRUE(has(other, OvStatusItemData::DaemonSeen));

    report({machine("127.0.0.1", 6)});
    EXPECT_FALSE(other->has(OvStatusItemData::SourceDaemon));
    EXPECT_EQ(other->cpuUsage, -1);
    // Judged against the whole report: its daemon is no longer seen.
    EXPECT_FALSE(has(other, OvStatusItemData::DaemonSeen));
    // With no source left it goes at the next tick.
    manager.tick();
    EXPECT_TRUE(manager.itemsOf(QStringLiteral("127.0.0.2:Orvane Y4")).isEmpty());
}

TEST_F(StatusManager, ARelationAndAPlainRecordUnderOneKeyKeepOnlyTheRelation)
{
    // Known first as a plain network node, while this station is a slave.
    const OvNetData backup = station("127.0.0.4", 4);
    net.addNode(backup, true);
    net.role = 8;
    post(2514);
    const Record plain = only(backup.key());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has(OvStatusItemData::SourceRelation));
    // Become the master: the backup is now also a relation.
    net.role = 2;
    post(2515, std::tuple<int, int>(8, 2));
    ASSERT_EQ(manager.itemsOf(backup.key()).size(), 2);
    manager.tick();
    const Record relation = only(backup.key());
    ASSERT_TRUE(relation);
    EXPECT_NE(relation, plain);
    EXPECT_TRUE(relation->has(OvStatusItemData::SourceRelation | OvStatusItemData::SourceNetwork));
    EXPECT_EQ(relation->expectedRole, 4);
    // Seen by the network, it counts as reachable from the next tick on.
    manager.tick();
    EXPECT_TRUE(has(relation, OvStatusItemData::RoleMatch | OvStatusItemData::ProgramSeen
                                  | OvStatusItemData::DaemonSeen | OvStatusItemData::Reachable));
    EXPECT_TRUE(pinged.isEmpty());
}

TEST_F(StatusManager, TwoPlainRecordsUnderOneKeyCollapseToTheNewest)
{
    // The same machine stored as backup and as slave: two relation records.
    net.addNode(station("127.0.0.5", 4 | 8), true);
    net.stored[4] = QStringList{QStringLiteral("127.0.0.5:Orvane Y4")};
    post(2514);
    const QString key = QStringLiteral("127.0.0.5:Orvane Y4");
    const QList<Record> relations = manager.itemsOf(key);
    ASSERT_EQ(relations.size(), 2);
    // This station becomes a slave: no relations are kept any more.
    net.role = 8;
    post(2515, std::tuple<int, int>(2, 8));
    manager.tick();
    const QList<Record> left = manager.itemsOf(key);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first(), relations.first());
    EXPECT_FALSE(left.first()->has(OvStatusItemData::SourceRelation));
}

TEST_F(StatusManager, AHolderOtherThanTheReferenceTakesAwayNotHeldByOther)
{
    OvNetData mine = station("127.0.0.6", 8);
    mine.bound = true;
    mine.boundKey = net.local.peerKey();
    OvNetData theirs = station("127.0.0.7", 8);
    theirs.bound = true;
    theirs.boundKey = QStringLiteral("127.0.0.99:Orvane Y4");
    net.addNode(mine, true);
    net.addNode(theirs, true);
    post(2514);
    EXPECT_TRUE(has(only(mine.key()), OvStatusItemData::NotHeldByOther));
    const Record held = only(theirs.key());
    EXPECT_FALSE(has(held, OvStatusItemData::NotHeldByOther));
    EXPECT_TRUE(has(held, OvStatusItemData::ProgramSeen | OvStatusItemData::VersionMatch));
}

TEST_F(StatusManager, AReportedPasswordIsAcceptedOnceTheRelationIsBuilt)
{
    const OvNetData slave = station("127.0.0.8", 8);
    net.addNode(slave, true);
    post(2514);
    report({machine("127.0.0.1", 1), machine("127.0.0.8", 2, true)});
    const Record record = only(slave.key());
    EXPECT_TRUE(manager.reportsPassword(slave.key()));
    EXPECT_FALSE(has(record, OvStatusItemData::PasswordOk));
    net.related.append(slave.peerKey());
    manager.evaluate(record);
    EXPECT_TRUE(has(record, OvStatusItemData::PasswordOk));
}

TEST_F(StatusManager, AMastersRelationsArriveWithoutWaitingAndAreKeptForFiveSeconds)
{
    const OvNetData master = station("127.0.0.2", 2, "4.1");
    net.addNode(master, true);
    net.role = 1;
    net.local = station("127.0.0.1", 1);
    post(2514);
    // The rebuild ended with the request on its way, not answered.
    ASSERT_EQ(net.requests.size(), 1);
    EXPECT_EQ(net.requests[0].type, 10019);
    EXPECT_EQ(net.requests[0].name, master.peerKey());
    const Record masterRecord = only(master.key());
    EXPECT_EQ(masterRecord->expectedRole, 2);

    // A station only the master knows, related to it as backup.
    OvNetData unseen = station("127.0.0.9", 0, "4.1");
    net.nodes.insert(unseen.peerKey(), unseen);
    net.requests[0].done(QStringList{QStringLiteral("12"), QStringLiteral("4&") + unseen.peerKey()}, true);
    const Record relation = only(unseen.key());
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->observerKey, master.peerKey());
    EXPECT_EQ(manager.autoBuildMasks().value(master.peerKey()), 12);
    // Seen through the master: its version and its mask count.
    EXPECT_TRUE(has(relation, OvStatusItemData::VersionMatch | OvStatusItemData::ConnectionStarted));
    EXPECT_FALSE(has(relation, OvStatusItemData::Reachable));

    // A rebuild within five seconds asks nothing and keeps the station,
    // from the master's last answer.
    QElapsedTimer sinceRebuild;
    sinceRebuild.start();
    post(2523);
    manager.tick();
    EXPECT_EQ(net.requests.size(), 1);
    const Record kept = only(unseen.key());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->observerKey, master.peerKey());

    // Known only through the master, the station is pinged, not before 3 s.
    ASSERT_TRUE(turnEventsUntil([&] { return has(only(unseen.key()), OvStatusItemData::Reachable); }, 10000));
    EXPECT_GE(sinceRebuild.elapsed(), OvNetworkStatusManager::pingIntervalMs);
    EXPECT_EQ(pinged, QStringList{QStringLiteral("127.0.0.9")});
}

TEST_F(StatusManager, AMasterThatDoesNotAnswerAddsNothingAndKeepsItsMask)
{
    const OvNetData master = station("127.0.0.2", 2);
    net.addNode(master, true);
    net.role = 1;
    net.local = station("127.0.0.1", 1);
    post(2514);
    ASSERT_EQ(net.requests.size(), 1);
    net.requests[0].done(QVariant(), false);
    EXPECT_TRUE(manager.autoBuildMasks().isEmpty());
    EXPECT_EQ(manager.items().size(), 2);
    // Asked again at the next rebuild, since no answer is kept.
    post(2523);
    EXPECT_EQ(net.requests.size(), 2);
}

TEST_F(StatusManager, DebugLinesNeedTheDevelopTool)
{
    post(2514);
    OvConfiger::instance()->setConfigValue(QStringLiteral("DevelopTool"), false);
    EXPECT_TRUE(manager.localItem()->debugLines().isEmpty());
    OvConfiger::instance()->setConfigValue(QStringLiteral("DevelopTool"), true);
    EXPECT_EQ(manager.localItem()->debugLines().value(1), QStringLiteral("key: 127.0.0.1:Orvane Y4"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("DevelopTool"), false);
}

TEST_F(StatusManager, TheStationNetworksMessagesMergeRecordsAndMasks)
{
    net.role = 8;
    post(2514);
    // A peer connects: its record is merged as a network node.
    const OvNetData peer = station("127.0.0.3", 2, "4.2");
    net.addNode(peer, true);
    post(2517, OvPeerMessage(peer.peerKey(), peer));
    const Record record = only(peer.key());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->has(OvStatusItemData::SourceNetwork));
    EXPECT_FALSE(has(record, OvStatusItemData::VersionMatch));

    // Its record changes: the new version counts.
    OvNetData newer = peer;
    newer.version = QStringLiteral("4.0");
    net.nodes[peer.peerKey()] = newer;
    post(2519, OvPeerChangedMessage(peer.peerKey(), newer, peer));
    EXPECT_EQ(record->version, QStringLiteral("4.0"));
    EXPECT_TRUE(has(record, OvStatusItemData::VersionMatch));

    // It publishes its automatic-build roles; it goes, and so does its mask.
    OvDataPack autoBuild;
    autoBuild.setValue(QStringLiteral("autoBuild"), 12);
    post(2520, std::tuple<QString, QString, OvDataPack>(peer.peerKey(), QStringLiteral("AppAutoBuild"), autoBuild));
    EXPECT_EQ(manager.autoBuildMasks().value(peer.key()), 12);
    post(2520, std::tuple<QString, QString, OvDataPack>(peer.peerKey(), QStringLiteral("Other"), OvDataPack()));
    EXPECT_EQ(manager.autoBuildMasks().value(peer.key()), 12);
    net.nodes.remove(peer.peerKey());
    net.connections.removeAll(peer.peerKey());
    post(2518, OvPeerMessage(peer.peerKey(), peer));
    EXPECT_TRUE(manager.autoBuildMasks().isEmpty());
    EXPECT_FALSE(record->has(OvStatusItemData::SourceNetwork));
    manager.tick();
    EXPECT_TRUE(manager.itemsOf(peer.key()).isEmpty());
}

// Each installation names itself by an identifier of its own; two of one
// build are of one version whatever their identifiers.
TEST_F(StatusManager, StationsOfOneBuildMatchWhateverTheirIdentifiers)
{
    net.local.identifier = QStringLiteral("6f1c0d2e-1111-4a4a-9b9b-000000000001");
    net.local.version = QStringLiteral("4.0");
    post(2514);
    struct Case
    {
        const char *address;
        const char *version;
        bool matches;
    };
    for (const Case &c : {Case{"10.0.0.2", "4.0", true}, Case{"10.0.0.3", "4.2", false}}) {
        OvNetData peer = station(c.address, 8, c.version);
        peer.identifier = QStringLiteral("6f1c0d2e-2222-4a4a-9b9b-%1").arg(QString::fromLatin1(c.address).remove('.'));
        net.addNode(peer, true);
        post(2517, OvPeerMessage(peer.peerKey(), peer));
        const Record record = only(peer.key());
        ASSERT_TRUE(record) << c.address;
        EXPECT_EQ(has(record, OvStatusItemData::VersionMatch), c.matches) << c.address;
    }
}

TEST_F(StatusManager, AMastersSlaveOnAnotherMachineTakesWhatTheDaemonReportsOfIt)
{
    net.local = station("10.77.3.1", 2);
    net.local.identifier = QStringLiteral("station-a");
    OvNetData slave = station("10.77.3.2", 8);
    slave.identifier = QStringLiteral("station-b");
    net.addNode(slave, true);
    net.related.append(slave.peerKey());
    post(2514);
    for (int round = 0; round < 3; ++round) {
        report({machine("10.77.3.1", 3), machine("10.77.3.2", 9)});
        manager.tick();
        const QList<Record> records = manager.itemsOf(slave.key());
        ASSERT_FALSE(records.isEmpty());
        for (const Record &record : records) {
            EXPECT_TRUE(record->has(OvStatusItemData::SourceDaemon)) << round << " sources " << record->sourceFlags;
            EXPECT_EQ(record->cpuUsage, 9) << round;
            EXPECT_TRUE(has(record, OvStatusItemData::DaemonSeen | OvStatusItemData::VersionMatch)) << round;
        }
    }
}

TEST_F(StatusManager, ADaemonsReportCountsForEveryStationOnItsMachine)
{
    // Stations are known by their own identifiers, daemons by the product.
    net.local.identifier = QStringLiteral("station-a");
    OvNetData other = station("127.0.0.2", 8);
    other.identifier = QStringLiteral("station-b");
    OvNetData twin = station("127.0.0.2", 4);
    twin.identifier = QStringLiteral("station-c");
    net.addNode(other, true);
    net.addNode(twin, true);
    post(2514);
    report({machine("127.0.0.1", 3), machine("127.0.0.2", 9, true), machine("127.0.0.5", 1)});
    EXPECT_TRUE(has(manager.localItem(), OvStatusItemData::DaemonSeen));
    EXPECT_EQ(manager.localItem()->cpuUsage, 3);
    for (const OvNetData &node : {other, twin}) {
        const Record record = only(node.key());
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->has(OvStatusItemData::SourceDaemon | OvStatusItemData::SourceNetwork));
        EXPECT_EQ(record->cpuUsage, 9);
        EXPECT_TRUE(manager.reportsPassword(node.key()));
    }
    // No record of the daemons' own naming beside them; a machine with no
    // station is listed under the daemon's name.
    EXPECT_TRUE(manager.itemsOf(QStringLiteral("127.0.0.1:Orvane Y4")).isEmpty());
    EXPECT_TRUE(manager.itemsOf(QStringLiteral("127.0.0.2:Orvane Y4")).isEmpty());
    EXPECT_EQ(manager.itemsOf(QStringLiteral("127.0.0.5:Orvane Y4")).size(), 1);
}

} // namespace NetworkStatusManagerTests

// The station network service on the real station core: its answers
// without a core, what it keeps in the settings, and two stations of this
// process on the loopback building relations, forwarding commands and
// refusing what does not come from the controlling station.
#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include <QTest>
#include "support/OvScopedSetting.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include "network/OvStationClient.h"
#include "network/link/OvNetFuture.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvSDNetwork.h"

#include "command/OvCommandAction.h"
#include "command/OvCommandFactory.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvAccessProof.h"
#include "smalldialogs/OvCloudUserPasswords.h"
#include "smalldialogs/OvLockPassword.h"

#include <QDataStream>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace StationServiceTest {

const QByteArray secret("station-service-secret");
constexpr int master = 2, backup = 4, slave = 8, display = 16;

// A command that counts the stations it ran on here.
class CountedCommand : public OvCMD::OvCommandAction
{
public:
    CountedCommand(const OvDataPack &pack, int type, QStringList *log) : OvCMD::OvCommandAction(pack), m_type(type), m_log(log) {}
    void redo() override { *m_log << QStringLiteral("%1 local:%2").arg(m_type).arg(isLocalExecution()); }
    void undo() override {}
    int type() const override { return m_type; }
    QString text() const override { return QStringLiteral("counted"); }
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x25); }
    std::any getResult() const override { return {}; }
    int syncFlags() const override { return forcedFlags >= 0 ? forcedFlags : OvCMD::OvCommandAction::syncFlags(); }
    // The peer roles it goes to when it runs here; -1: as the framework says.
    int forcedFlags = -1;

private:
    int m_type;
    QStringList *m_log;
};

class Commands
{
public:
    explicit Commands(std::initializer_list<int> types) : m_types(types)
    {
        for (int type : m_types)
            OvCMD::registerCommandBuilder(type, [this, type](const OvDataPack &pack) -> OvCMD::CommandPtr {
                return std::make_shared<CountedCommand>(pack, type, &ran);
            });
    }
    ~Commands()
    {
        for (int type : m_types)
            OvCMD::unregisterCommandBuilder(type);
    }
    QStringList ran;

private:
    QList<int> m_types;
};

// A bare station core of this process (no service), on the test's thread.
std::unique_ptr<OvStationClient> bareCore(const QString &identifier, int role, quint16 port, quint16 peerPort,
                                          const QMap<QString, OvDataPack> &data = {})
{
    auto core = std::make_unique<OvStationClient>(QStringLiteral("bare"), role, data,
                                                  OvTest::loopbackStationSetup(identifier, port, {peerPort}, secret));
    core->start();
    return core;
}

QString keyOf(const OvStationClient &core)
{
    return core.localNodeData().peerKey();
}

void clearStationSettings()
{
    OvConfiger *settings = OvConfiger::instance();
    for (const char *key : {"SDNetworkVersion", "OrvaneConnectionName", "SDNetworkConnectionData", "ExeName",
                            "OrvaneDeviceRole", "OrvanePassword"})
        settings->removeConfigValue(QLatin1String(key));
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace StationServiceTest

class StationServiceNoCore : public ::testing::Test
{
protected:
    void SetUp() override { StationServiceTest::clearStationSettings(); }
    OvSDNetwork service;
};

TEST_F(StationServiceNoCore, AnswersAsAStationAlone)
{
    using namespace StationServiceTest;
    EXPECT_FALSE(service.hasCore());
    EXPECT_EQ(service.localRole(), master);
    EXPECT_EQ(service.relatedCount(0x1F), 0);
    EXPECT_TRUE(service.sendRequestToAll({QStringLiteral("10.0.0.9:x")}, 10007, OvDataPack(), 50));
    EXPECT_TRUE(service.isIndependent());
    EXPECT_TRUE(service.isStandalone());
    EXPECT_FALSE(service.canSync(true));
    EXPECT_FALSE(service.sendRequest(QStringLiteral("10.0.0.9:x"), 10016, OvDataPack(), 50, OvSDNetwork::Reply()));
    EXPECT_FALSE(service.sendRequest(QStringLiteral("10.0.0.9:x"), 10016, OvDataPack(), false, 50).isValid());

    const OvNetData byPeerKey = service.nodeData(QStringLiteral("10.0.0.5:7:x"));
    EXPECT_EQ(byPeerKey.address.toString(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(byPeerKey.identifier, QStringLiteral("x"));
    const OvNetData byFullKey = service.nodeDataByKey(QStringLiteral("10.0.0.5:7:x"));
    EXPECT_EQ(byFullKey.address.toString(), QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(byFullKey.identifier.isEmpty());

    // Without a core the role is not written and nothing is published.
    service.setDeviceRole(8);
    EXPECT_FALSE(OvConfiger::instance()->isStored(QStringLiteral("OrvaneDeviceRole")));
    EXPECT_EQ(service.autoBuildRoles(), 0);
}

TEST_F(StationServiceNoCore, KeepsTheLastPackOfANameForTheCore)
{
    using namespace StationServiceTest;
    OvDataPack first, second;
    first.setValue(QStringLiteral("v"), 1);
    second.setValue(QStringLiteral("v"), 2);
    service.setLocalData(QStringLiteral("AppAutoBuild"), first);
    service.setLocalData(QStringLiteral("AppAutoBuild"), second);
    // A later change of the caller's pack is not published.
    second.setValue(QStringLiteral("v"), 3);
    EXPECT_EQ(service.publishedData().value(QStringLiteral("AppAutoBuild")).value(QStringLiteral("v")).toInt(), 2);
}

TEST(StationServiceSettings, NodeTableKeepsValidRecordsThroughBase64)
{
    using namespace StationServiceTest;
    OvNetData one;
    one.address = QHostAddress(QStringLiteral("10.0.0.7"));
    one.identifier = QStringLiteral("id-one");
    one.role = backup;
    one.name = QStringLiteral("backup station");
    one.boundKey = QStringLiteral("10.0.0.1:m");
    OvNetData display16 = one;
    display16.role = display;
    display16.identifier = QStringLiteral("id-two");
    const QMap<QString, OvNetData> table{{one.peerKey(), one}, {display16.peerKey(), display16}};

    const QString stored = base64(OvSDNetwork::nodeTableBytes(table));
    const QMap<QString, OvNetData> read = OvSDNetwork::readNodeTable(QByteArray::fromBase64(stored.toLatin1()));
    ASSERT_EQ(read.keys(), table.keys());
    for (const QString &key : table.keys()) {
        EXPECT_EQ(read.value(key).key(), table.value(key).key());
        EXPECT_EQ(read.value(key).role, table.value(key).role);
        EXPECT_EQ(read.value(key).name, table.value(key).name);
        EXPECT_EQ(read.value(key).boundKey, table.value(key).boundKey);
    }
    // Truncated bytes read as an empty table, never as half of one.
    const QByteArray bytes = OvSDNetwork::nodeTableBytes(table);
    EXPECT_TRUE(OvSDNetwork::readNodeTable(bytes.left(bytes.size() - 3)).isEmpty());
}

namespace StationServiceTest {

struct StoredLayout
{
    const char *name;
    const char *version;   // nullptr: unset
    bool oldLists;         // the lists in the "1.0" form
    int storedRole;
    const char *exeName;
    int deviceRole;
    bool autoBuildsDisplays;
    int listRole;          // the local role the lists appear under
};
inline void PrintTo(const StoredLayout &row, std::ostream *out) { *out << row.name; }

QByteArray oldListsBytes(const QMap<int, QStringList> &lists)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << lists;
    return bytes;
}

} // namespace StationServiceTest

class StationServiceStoredLayouts : public ::testing::TestWithParam<StationServiceTest::StoredLayout>
{
};

TEST_P(StationServiceStoredLayouts, ReadAtStart)
{
    using namespace StationServiceTest;
    const StoredLayout &row = GetParam();
    clearStationSettings();
    OvConfiger *settings = OvConfiger::instance();
    const QMap<int, QStringList> peers{{backup, {QStringLiteral("10.0.0.4:b")}},
                                       {display, {QStringLiteral("10.0.0.16")}}};
    if (row.version)
        settings->setConfigValue(QStringLiteral("SDNetworkVersion"), QString::fromLatin1(row.version));
    settings->setConfigValue(QStringLiteral("OrvaneConnectionName"),
                             base64(row.oldLists ? oldListsBytes(peers)
                                                 : OvSDNetwork::relationListsBytes({{row.listRole, peers}})));
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), row.storedRole);
    if (row.exeName)
        settings->setConfigValue(QStringLiteral("ExeName"), QString::fromLatin1(row.exeName));

    OvSDNetwork service;
    service.activate([] { return nullptr; });
    OvBusRecorder bus{OvSDNetwork::NetworkStarted};
    service.startNetwork();

    EXPECT_FALSE(service.hasCore());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(OvSDNetwork::NetworkStarted); }));
    EXPECT_EQ(service.deviceRole(), row.deviceRole);
    EXPECT_EQ(service.isRole(display), row.autoBuildsDisplays);
    const QMap<int, QStringList> lists = service.relationLists().value(row.listRole);
    EXPECT_EQ(lists.value(backup), QStringList{QStringLiteral("10.0.0.4:b")});
    // Display-end lists never come back.
    EXPECT_FALSE(lists.contains(display));
    EXPECT_EQ(settings->stringValue(QStringLiteral("SDNetworkVersion")), QString::fromLatin1(row.version ? row.version : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StationServiceStoredLayouts,
    ::testing::Values(StationServiceTest::StoredLayout{"OldLayoutHalvesTheRole", "1.0", true, 1, nullptr, 2, true, 2},
                      StationServiceTest::StoredLayout{"CurrentLayout", "2.0", false, 8, nullptr, 8, true, 8},
                      StationServiceTest::StoredLayout{"DisplayHost", "2.0", false, 2, "Display", 16, false, 2}),
    [](const ::testing::TestParamInfo<StationServiceTest::StoredLayout> &info) { return std::string(info.param.name); });

TEST(StationServiceSettings, UpgradeWritesTheCurrentLayoutAndTellsOnlyChanges)
{
    using namespace StationServiceTest;
    clearStationSettings();
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("SDNetworkVersion"), QStringLiteral("1.0"));
    settings->setConfigValue(QStringLiteral("OrvaneConnectionName"),
                             base64(oldListsBytes({{backup, {QStringLiteral("10.0.0.4:b")}}})));
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 1);
    OvSDNetwork service;
    service.activate([] { return nullptr; });
    service.startNetwork();
    OvNetData known;
    known.address = QHostAddress(QStringLiteral("10.0.0.4"));
    known.identifier = QStringLiteral("b");
    known.role = backup;
    ASSERT_TRUE(service.setNodeData(known.peerKey(), known));

    OvBusRecorder bus{OvSDNetwork::RelationListsChanged};
    service.upgradeSettings(backup, {QStringLiteral("10.0.0.4:b")});
    QCoreApplication::processEvents();
    EXPECT_EQ(settings->stringValue(QStringLiteral("SDNetworkVersion")), QStringLiteral("2.0"));
    EXPECT_FALSE(bus.ids.contains(OvSDNetwork::RelationListsChanged));

    // A display end given by its address alone is listed, but no record is
    // stored for it; the removed backup's record goes.
    service.upgradeSettings(backup, {});
    service.upgradeSettings(display, {QStringLiteral("10.0.0.16")});
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.count(OvSDNetwork::RelationListsChanged) == 2; }));
    const QMap<QString, OvNetData> stored = OvSDNetwork::readNodeTable(
        QByteArray::fromBase64(settings->stringValue(QStringLiteral("SDNetworkConnectionData")).toLatin1()));
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_EQ(service.nodeNames(display), QStringList{QStringLiteral("10.0.0.16")});
}

// A service station and a bare core of this process, on the loopback.
class StationServiceTwoStations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StationServiceTest::clearStationSettings();
        ports = OvTest::freeUdpPorts(3);
        stationId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    std::unique_ptr<OvTest::StationService> service(int role)
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
        auto made = std::make_unique<OvTest::StationService>(
            OvTest::loopbackStationSetup(stationId, ports[0], {ports[1], ports[2]}, StationServiceTest::secret));
        return made;
    }
    // The peers of the service's own core.
    bool connected(OvTest::StationService &station, const QString &peer)
    {
        return OvTest::turnEventsUntil([&] { return station->connectionNames(0x1F).contains(peer); });
    }

    QList<quint16> ports;
    QString stationId;
};

TEST_F(StationServiceTwoStations, AMasterBuildsItsStoredBackupAfterItConnectsAndForwardsWithoutRelay)
{
    using namespace StationServiceTest;
    auto backupCore = bareCore(QStringLiteral("backup-id"), backup, ports[1], ports[0]);
    const QString backupKey = keyOf(*backupCore);
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneConnectionName"),
                                           base64(OvSDNetwork::relationListsBytes({{master, {{backup, {backupKey}}}}})));
    auto station = service(master);
    station->service().autoBuildRelations(backup, true);
    OvTest::LogCapture log;
    ASSERT_TRUE(station->start());
    ASSERT_TRUE(connected(*station, backupKey));

    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return (*station)->relatedConnectionNames(backup).contains(backupKey); }));
    EXPECT_EQ(backupCore->controllingKey(), station.get()->key());
    // The master is controlled by nobody; the backup by the master.
    EXPECT_TRUE((*station)->isIndependent());
    EXPECT_FALSE(backupCore->isIndependent());
    EXPECT_FALSE((*station)->isStandalone());

    OvBusRecorder bus{OvSDNetwork::CommandArrived};
    OvDataPack pack;
    pack.setValue(QStringLiteral("volume"), 40);
    (*station)->forwardCommand(backup | slave, 1234, pack);
    // A command for slaves alone reaches no backup.
    (*station)->forwardCommand(slave, 1235, pack);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(OvSDNetwork::CommandArrived); }));
    // The backup controls nobody: what it forwards reaches no station.
    backupCore->forwardCommand(master | backup, 1236, pack);
    QTest::qWait(300);
    EXPECT_EQ(bus.ids.count(OvSDNetwork::CommandArrived), 1);
}

TEST_F(StationServiceTwoStations, RunsOnlyTheCommandsOfItsControllingStation)
{
    using namespace StationServiceTest;
    Commands commands{5, 6, 201};
    auto station = service(slave);
    ASSERT_TRUE(station->start());
    auto masterCore = bareCore(QStringLiteral("master-id"), master, ports[1], ports[0]);
    const QString stationKey = station.get()->key();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return masterCore->connectedKeys(0x1F).contains(stationKey); }));

    OvTest::LogCapture log;
    // Before a relation: the master is only a connected station.
    masterCore->sendCommand(stationKey, 6, OvDataPack());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !log.linesContaining(QStringLiteral("does not control this station")).isEmpty(); }));
    EXPECT_TRUE(commands.ran.isEmpty());

    masterCore->buildRelation(stationKey, slave, QByteArray());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        return (*station)->controllingKey() == keyOf(*masterCore) && masterCore->relatedKeys(slave).contains(stationKey);
    }));
    // No project is open: the lock and the system setting run, 201 does not.
    masterCore->forwardCommand(slave, 201, OvDataPack());
    masterCore->forwardCommand(slave, 5, OvDataPack());
    masterCore->forwardCommand(slave, 6, OvDataPack());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return commands.ran.size() == 2; }));
    QTest::qWait(200);
    EXPECT_EQ(commands.ran, (QStringList{QStringLiteral("5 local:0"), QStringLiteral("6 local:0")}));

    // The slave's record now says who controls it, and a second master may
    // not take it over.
    OvNetData seen;
    EXPECT_TRUE(OvTest::turnEventsUntil([&] {
        return masterCore->nodeData(stationKey, seen) && seen.bound && seen.boundKey == masterCore->localNodeData().key();
    }));
    auto otherMaster = bareCore(QStringLiteral("second-master"), master, ports[2], ports[0]);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return otherMaster->connectedKeys(slave).contains(stationKey); }));
    otherMaster->buildRelation(stationKey, slave, QByteArray());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !log.linesContaining(QStringLiteral("本机已被")).isEmpty(); }));
    EXPECT_EQ((*station)->controllingKey(), keyOf(*masterCore));

    // A controlled station's own command runs here and goes nowhere.
    OvBusRecorder bus{OvSDNetwork::CommandArrived};
    EXPECT_FALSE((*station)->isIndependent());
    auto local = std::make_shared<CountedCommand>(OvDataPack(), 6, &commands.ran);
    local->forcedFlags = master | slave;
    EXPECT_TRUE(OvCMD::executeCommand(local).executed);
    QTest::qWait(500);
    EXPECT_EQ(commands.ran.last(), QStringLiteral("6 local:1"));
    EXPECT_FALSE(bus.ids.contains(OvSDNetwork::CommandArrived));
}

TEST_F(StationServiceTwoStations, AnAccessPasswordNeedsItsProofForTheRelation)
{
    using namespace StationServiceTest;
    const QString password = QStringLiteral("open sesame");
    OvLockPassword::set(*OvConfiger::instance(), password);
    const QString stored = OvLockPassword::storedHash(*OvConfiger::instance());
    auto station = service(slave);
    OvDataPack published;
    published.setValue(QStringLiteral("hasPassword"), true);
    published.setValue(QStringLiteral("salt"), OvCloudUserPasswords::saltRecipe(stored));
    (*station)->setLocalData(QStringLiteral("AppPassword"), published);
    ASSERT_TRUE(station->start());
    auto masterCore = bareCore(QStringLiteral("master-id"), master, ports[1], ports[0]);
    const QString stationKey = station.get()->key();
    OvNetData seen;
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        return masterCore->nodeData(stationKey, seen) && seen.data.value(QStringLiteral("AppPassword"))
                                                               .contains(QStringLiteral("challenge"));
    }));
    const OvDataPack table = seen.data.value(QStringLiteral("AppPassword"));
    // Nothing the password could be read back from is published.
    EXPECT_FALSE(table.contains(QStringLiteral("password")));
    const QByteArray challenge = table.value(QStringLiteral("challenge")).toByteArray();
    const QString salt = table.value(QStringLiteral("salt")).toString();
    const QString masterKey = masterCore->localNodeData().key();

    OvTest::LogCapture log;
    masterCore->buildRelation(stationKey, slave,
                              OvAccessProof::prove(QStringLiteral("wrong"), salt, challenge, masterKey, seen.key()));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !log.linesContaining(QStringLiteral("密码错误，无法建立关系: key:")).isEmpty(); }));
    EXPECT_TRUE((*station)->controllingKey().isEmpty());
    EXPECT_FALSE(!log.linesContaining(password).isEmpty());

    masterCore->buildRelation(stationKey, slave, OvAccessProof::prove(password, salt, challenge, masterKey, seen.key()));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return (*station)->controllingKey() == keyOf(*masterCore); }));
    OvConfiger::instance()->removeConfigValue(QStringLiteral("OrvanePassword"));
}

TEST_F(StationServiceTwoStations, LockStepRequestsAreTakenOnlyFromARelatedStation)
{
    using namespace StationServiceTest;
    auto slaveCore = bareCore(QStringLiteral("sync-slave"), slave, ports[0], ports[1]);
    auto masterCore = bareCore(QStringLiteral("sync-master"), master, ports[1], ports[0]);
    const QString slaveKey = keyOf(*slaveCore);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return masterCore->isProven(slaveKey); }));
    OvTest::LogCapture log;
    auto breakFuture = [&] {
        auto future = QSharedPointer<OvNetFuture>::create(5000);
        masterCore->OvClient::sendRequest(future, slaveKey, OvInnerPointer::BreakRequest, OvDataPack(), false);
        return OvTest::turnEventsUntil([&] { return future->isFinished(); }) && future->isAnswered();
    };
    // Proven, but no relation yet: refused.
    ASSERT_TRUE(breakFuture());
    EXPECT_EQ(log.linesContaining(QStringLiteral("no relation with the sender")).size(), 1);
    EXPECT_TRUE(log.linesContaining(QStringLiteral("收到同步点断开消息")).isEmpty());
    // Related: taken.
    masterCore->buildRelation(slaveKey, slave, QByteArray());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return slaveCore->controllingKey() == keyOf(*masterCore); }));
    ASSERT_TRUE(breakFuture());
    EXPECT_EQ(log.linesContaining(QStringLiteral("no relation with the sender")).size(), 1);
    EXPECT_EQ(log.linesContaining(QStringLiteral("收到同步点断开消息")).size(), 1);
}

namespace StationServiceTest {
int projectState = OvProjectState::None;
} // namespace StationServiceTest

TEST_F(StationServiceTwoStations, CommandsThatComeWhileTheProjectLoadsRunInOrderOnceItIsOpen)
{
    using namespace StationServiceTest;
    Commands commands{201, 202};
    OvProjectStateProbe::install([] { return projectState; });
    auto station = service(slave);
    ASSERT_TRUE(station->start());
    auto masterCore = bareCore(QStringLiteral("loading-master"), master, ports[1], ports[0]);
    const QString stationKey = station.get()->key();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return masterCore->connectedKeys(0x1F).contains(stationKey); }));
    masterCore->buildRelation(stationKey, slave, QByteArray());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        return (*station)->controllingKey() == keyOf(*masterCore) && masterCore->relatedKeys(slave).contains(stationKey);
    }));
    OvTest::LogCapture log;
    const auto held = [&log] { return log.linesContaining(QStringLiteral("held until the project is open")).size(); };
    struct Case
    {
        const char *what;
        int ends;  // the bus message that ends the loading
        int stateAfter;
        QStringList ran;
    };
    for (const Case &c : {Case{"a project that opens", 1158, OvProjectState::Open, {"202 local:0", "201 local:0"}},
                          Case{"a project that closes", 1160, OvProjectState::None, {}}}) {
        commands.ran.clear();
        projectState = OvProjectState::Loading;
        const int heldBefore = held();
        masterCore->forwardCommand(slave, 202, OvDataPack());
        masterCore->forwardCommand(slave, 201, OvDataPack());
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return held() == heldBefore + 2; })) << c.what;
        EXPECT_TRUE(commands.ran.isEmpty()) << c.what << ": ran while loading";
        projectState = c.stateAfter;
        OvMsgEngine::instance()->sendMessage(c.ends, true, false);
        // A later opening runs nothing held for a project that closed.
        projectState = OvProjectState::Open;
        OvMsgEngine::instance()->sendMessage(1158, true, false);
        if (!c.ran.isEmpty())
            EXPECT_TRUE(OvTest::turnEventsUntil([&] { return commands.ran.size() == c.ran.size(); })) << c.what;
        QTest::qWait(200);
        EXPECT_EQ(commands.ran, c.ran) << c.what;
    }
    // Without a project and none loading, a command is dropped and said so.
    commands.ran.clear();
    projectState = OvProjectState::None;
    masterCore->forwardCommand(slave, 201, OvDataPack());
    EXPECT_TRUE(OvTest::turnEventsUntil(
        [&] { return !log.linesContaining(QStringLiteral("dropped: no project is open here")).isEmpty(); }));
    EXPECT_TRUE(commands.ran.isEmpty());
    OvProjectStateProbe::install(nullptr);
}

// Every request sent with a reply callback gets its answer, even one the
// core finishes at once (no such station) while this thread is still on
// its way: the callback was connected after the request left, and a reply
// that came back first was lost.
TEST_F(StationServiceTwoStations, EveryRequestWithAReplyIsAnsweredEvenWhenTheCoreFinishesItAtOnce)
{
    auto station = service(2);
    ASSERT_TRUE(station->start());
    constexpr int requests = 5000;
    int replies = 0;
    for (int i = 0; i < requests; ++i)
        ASSERT_TRUE((*station)->sendRequestWithReply(QStringLiteral("127.0.0.1:nobody"), 10009, OvDataPack(), false,
                                                     60000, [&](const QVariant &, bool) { ++replies; }));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return replies == requests; }, 60000)) << replies << " of " << requests;
    EXPECT_EQ(replies, requests);
}

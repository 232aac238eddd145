// The output manager between stations, on a recording station network: the
// "RemoteMonitors" it publishes and answers request 10011 with, the peers'
// outputs it keeps by address (from proven peers only, from station
// addresses, in bounded lists), and the display-end relations of a master
// with the node records it caches and hands back.
#include "MonitorManagerFixture.h"

#include "msgbus/OvMsgEngine.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellMessageIds.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <tuple>
#include <utility>

using namespace MonitorTest;

namespace {

OvNetData station(const QString &name, const QString &address, int role = OvNetData::DisplayEnd)
{
    OvNetData node;
    node.magic = OvNetData::validMagic;
    node.name = name;
    node.identifier = name;
    node.address = QHostAddress(address);
    node.role = role;
    return node;
}

OvDataPack outputsPack(const QStringList &names)
{
    OvDataPack pack;
    for (const QString &name : names) {
        st_MonitorInfoStru record;
        record.name = name;
        OvDataPack child;
        record.toPack(child);
        pack.appendChild(child);
    }
    return pack;
}

QStringList namesOf(const QList<st_MonitorInfoStru> &records)
{
    QStringList names;
    for (const st_MonitorInfoStru &record : records)
        names << record.name;
    return names;
}

struct RecordingNetwork : OvSDNetwork
{
    bool hasCore() const override { return core; }
    int localRole() const override { return role; }
    OvNetData nodeRecord(const QString &keyOrAddress) const override
    {
        for (const OvNetData &node : known)
            if (node.key() == keyOrAddress || node.address.toString() == keyOrAddress)
                return node;
        return OvSDNetwork::nodeRecord(keyOrAddress);
    }
    bool isProvenPeer(const QString &key) const override { return proven.contains(key); }
    bool addNode(const QString &name, const OvNetData &node) override
    {
        added.append({name, node});
        return OvSDNetwork::addNode(name, node);
    }
    void publishNodeData(const QString &name, const OvDataPack &pack) override { published.append({name, pack}); }
    void setRelations(int roleMask, const QStringList &names) override { relations.append({roleMask, names}); }

    bool core = true;
    int role = OvNetData::Master;
    QList<OvNetData> known;
    QStringList proven;
    QList<std::pair<QString, OvNetData>> added;
    QList<std::pair<QString, OvDataPack>> published;
    QList<std::pair<int, QStringList>> relations;
};

struct StationSyncTest : MonitorManagerTest
{
    void SetUp() override
    {
        OvSDNetwork::install(&net);
        MonitorManagerTest::SetUp();
    }
    void TearDown() override
    {
        MonitorManagerTest::TearDown();
        OvSDNetwork::install(nullptr);
    }
    void deliver(int id, const std::any &value)
    {
        OvMsgEngine::instance()->sendMessageTo(id, value, manager(), false);
    }
    void nodeRecord(const QString &key, const OvNetData &node)
    {
        deliver(OvSDNetwork::NodeRecordArrived, OvPeerMessage(key, node));
    }
    void nodeData(const QString &key, const QString &name, const OvDataPack &pack)
    {
        deliver(OvSDNetwork::NodeDataArrived, std::make_tuple(key, name, pack));
    }
    OvMonitorItem *remoteOutput(const QString &name, const QString &address)
    {
        st_MonitorInfoStru r = record(name, rect(0, 0, 1920, 1080));
        r.guid = QStringLiteral("{remote-%1}").arg(name);
        r.address = address;
        return manager()->addMonitor(r);
    }
    RecordingNetwork net;
};

} // namespace

TEST_F(StationSyncTest, TakingARegistryPublishesTheLocalOutputsAndRequest10011AnswersTheSame)
{
    ASSERT_FALSE(net.published.isEmpty());
    EXPECT_EQ(net.published.last().first, QStringLiteral("RemoteMonitors"));
    const OvDataPack published = net.published.last().second;
    const QList<st_MonitorInfoStru> local = manager()->localOutputInfos();
    ASSERT_EQ(published.childCount(), local.size());
    ASSERT_GT(local.size(), 0);
    st_MonitorInfoStru first;
    first.fromPack(published.childAt(0));
    EXPECT_EQ(first.name, local[0].name);
    EXPECT_EQ(first.sysrect, local[0].sysrect);

    const QByteArray answer = manager()->remoteMonitorsAnswer(OvCMD::CommandOrigin{QStringLiteral("127.0.0.1"), 2, true});
    OvDataPack read;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(answer, read));
    EXPECT_TRUE(read.compare(manager()->localOutputsPack()));
    EXPECT_TRUE(manager()->remoteMonitorsAnswer(OvCMD::CommandOrigin{QStringLiteral("127.0.0.1"), 2, false}).isEmpty());
}

TEST_F(StationSyncTest, ProvenPeersFillReplaceAndEmptyTheirEntryAndOthersAreRefused)
{
    const OvNetData display = station(QStringLiteral("wall"), QStringLiteral("192.0.2.16"));
    net.known = {display};
    net.proven = QStringList{display.key()};
    OvNetData withOutputs = display;
    withOutputs.data.insert(QStringLiteral("RemoteMonitors"), outputsPack({QStringLiteral("A"), QStringLiteral("B")}));
    nodeRecord(display.key(), withOutputs);
    EXPECT_EQ(namesOf(manager()->remoteOutputInfos(QStringLiteral("192.0.2.16"))), (QStringList{"A", "B"}));

    nodeData(display.key(), QStringLiteral("RemoteMonitors"), outputsPack({QStringLiteral("C")}));
    EXPECT_EQ(namesOf(manager()->remoteOutputInfos(QStringLiteral("192.0.2.16"))), QStringList{"C"});
    nodeData(display.key(), QStringLiteral("Other"), OvDataPack());
    EXPECT_EQ(namesOf(manager()->remoteOutputInfos(QStringLiteral("192.0.2.16"))), QStringList{"C"})
        << "another data name is ignored";

    // A station without the secret, one that claims another's address, an
    // address no station has, and an oversized list change nothing.
    const OvNetData rogue = station(QStringLiteral("rogue"), QStringLiteral("192.0.2.66"));
    nodeData(rogue.key(), QStringLiteral("RemoteMonitors"), outputsPack({QStringLiteral("X")}));
    OvNetData claimer = rogue;
    claimer.data.insert(QStringLiteral("RemoteMonitors"), outputsPack({QStringLiteral("Y")}));
    nodeRecord(display.key(), claimer);
    const OvNetData broadcast = station(QStringLiteral("loud"), QStringLiteral("255.255.255.255"));
    net.known << broadcast;
    net.proven << broadcast.key();
    nodeData(broadcast.key(), QStringLiteral("RemoteMonitors"), outputsPack({QStringLiteral("Z")}));
    QStringList many;
    for (int i = 0; i <= OvMonitorManager::maxRemoteOutputs; ++i)
        many << QStringLiteral("M%1").arg(i);
    nodeData(display.key(), QStringLiteral("RemoteMonitors"), outputsPack(many));
    EXPECT_FALSE(manager()->remoteOutputs().contains(QStringLiteral("192.0.2.66")));
    EXPECT_FALSE(manager()->remoteOutputs().contains(QStringLiteral("255.255.255.255")));
    EXPECT_EQ(namesOf(manager()->remoteOutputInfos(QStringLiteral("192.0.2.16"))), QStringList{"C"});

    nodeData(display.key(), QStringLiteral("RemoteMonitors"), OvDataPack());
    EXPECT_FALSE(manager()->remoteOutputs().contains(QStringLiteral("192.0.2.16"))) << "an empty list removes the station";
    EXPECT_TRUE(manager()->remoteOutputInfos(QStringLiteral("192.0.2.16")).isEmpty());
}

TEST_F(StationSyncTest, ANodeRecordIsCachedInTheOutputOfItsAddress)
{
    const OvNetData display = station(QStringLiteral("wall"), QStringLiteral("192.0.2.16"));
    net.proven = QStringList{display.key()};
    OvMonitorItem *output = remoteOutput(QStringLiteral("Wall"), QStringLiteral("192.0.2.16"));
    nodeRecord(display.key(), display);
    OvNetData cached;
    ASSERT_TRUE(OvNetData::fromShortBytes(output->getInfo().netdata, cached)) << "bytes, not Base64 text";
    EXPECT_EQ(cached.key(), display.key());
}

TEST_F(StationSyncTest, AMasterRelatesEachRemoteStationOnceAndSkipsLocalOrUnparsableAddresses)
{
    net.known = {station(QStringLiteral("wall"), QStringLiteral("192.0.2.16"))};
    remoteOutput(QStringLiteral("W1"), QStringLiteral("192.0.2.16"));
    remoteOutput(QStringLiteral("W2"), QStringLiteral("192.0.2.16"));
    remoteOutput(QStringLiteral("Local"), QStringLiteral("127.0.0.1"));
    remoteOutput(QStringLiteral("AlsoLocal"), QStringLiteral("127.0.0.10"));
    remoteOutput(QStringLiteral("Named"), QStringLiteral("wall.example"));
    remoteOutput(QStringLiteral("Here"), QString());
    OvMonitorItem *other = remoteOutput(QStringLiteral("Other"), QStringLiteral("192.0.2.17"));
    EXPECT_EQ(manager()->remoteAddresses(),
              (QStringList{"192.0.2.16", "192.0.2.16", "wall.example", "192.0.2.17"}));
    net.relations.clear();
    manager()->syncRemoteStations();
    ASSERT_EQ(net.relations.size(), 1);
    EXPECT_EQ(net.relations[0].first, 16);
    EXPECT_EQ(net.relations[0].second, (QStringList{"192.0.2.16", "192.0.2.17"}));
    EXPECT_FALSE(manager()->monitors().at(0)->getInfo().netdata.isEmpty()) << "the known station's record is cached";
    EXPECT_TRUE(other->getInfo().netdata.isEmpty());
    EXPECT_TRUE(net.added.isEmpty());

    net.role = OvNetData::DisplayEnd;
    manager()->syncRemoteStations();
    EXPECT_EQ(net.relations.last().second, QStringList()) << "a station that is not a master relates none";
    net.core = false;
    const int before = net.relations.size();
    manager()->syncRemoteStations();
    EXPECT_EQ(net.relations.size(), before) << "nothing without a core";
}

TEST_F(StationSyncTest, ACachedRecordReadFromAProjectIsHandedOnOnlyWhenItIsTheOutputsStation)
{
    const OvNetData offline = station(QStringLiteral("wall"), QStringLiteral("192.0.2.16"));
    st_MonitorInfoStru stored = record(QStringLiteral("Wall"), rect(0, 0, 1920, 1080));
    stored.guid = QStringLiteral("{wall}");
    stored.address = QStringLiteral("192.0.2.16");
    stored.netdata = offline.toShortBytes();
    st_MonitorInfoStru liar = stored;
    liar.guid = QStringLiteral("{liar}");
    liar.address = QStringLiteral("192.0.2.17");
    net.added.clear();
    for (const st_MonitorInfoStru &r : {stored, liar}) {
        // Through the project's XML, as a reopened project gives it.
        OvDataPack pack;
        r.toPack(pack);
        QString xml;
        QXmlStreamWriter writer(&xml);
        ASSERT_TRUE(OvDataPack::writeXml(writer, pack));
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        OvDataPack read;
        ASSERT_TRUE(OvDataPack::readXml(read, reader));
        st_MonitorInfoStru back;
        back.fromPack(read);
        EXPECT_EQ(back.netdata, r.netdata);
        manager()->addMonitor(back);
    }
    // Each addition refreshed: the first handed its cache on, after which
    // the network knows the station.
    manager()->syncRemoteStations();
    ASSERT_EQ(net.added.size(), 1) << "the record naming another station is not handed on";
    EXPECT_EQ(net.added[0].first, QStringLiteral("192.0.2.16"));
    EXPECT_EQ(net.added[0].second.key(), offline.key());
    EXPECT_EQ(net.relations.last().second, (QStringList{"192.0.2.16", "192.0.2.17"}));
}

TEST_F(StationSyncTest, ClosingAProjectBreaksEveryDisplayRelationAndOpeningRebuildsThem)
{
    remoteOutput(QStringLiteral("W1"), QStringLiteral("192.0.2.16"));
    net.relations.clear();
    deliver(OvShellMsg::ProjectClosed, std::any());
    ASSERT_EQ(net.relations.size(), 1);
    EXPECT_EQ(net.relations[0], std::make_pair(16, QStringList()));
    deliver(OvShellMsg::ProjectOpen, std::any());
    EXPECT_EQ(net.relations.last(), std::make_pair(16, QStringList{"192.0.2.16"}));
    const int refreshes = manager()->refreshCount();
    deliver(OvSDNetwork::NetworkStarted, std::any());
    EXPECT_EQ(net.relations.size(), 3);
    EXPECT_EQ(manager()->refreshCount(), refreshes) << "the network's start syncs without a refresh";
}

TEST_F(StationSyncTest, AModifiedOutputAndAnAdapterChangeRefreshButAModifiedScreenDoesNot)
{
    OvMonitorItem *output = remoteOutput(QStringLiteral("W1"), QStringLiteral("192.0.2.16"));
    OvMonitorItem *screen = addScreen(QStringLiteral("S"), rect(0, 0, 10, 10));
    int refreshes = manager()->refreshCount();
    OvMsgEngine::instance()->sendMessage(output, 1203, std::any(output), false);
    EXPECT_EQ(manager()->refreshCount(), refreshes + 1);
    OvMsgEngine::instance()->sendMessage(screen, 1203, std::any(screen), false);
    EXPECT_EQ(manager()->refreshCount(), refreshes + 1) << "screens are not published";

    refreshes = manager()->refreshCount();
    manager()->adapterInfoChanged();
    QTest::qWait(300);
    EXPECT_EQ(manager()->refreshCount(), refreshes) << "no project open, nothing to tell";
    OvProjectStateProbe::install([] { return int(OvProjectState::Open); });
    manager()->adapterInfoChanged();
    EXPECT_EQ(manager()->refreshCount(), refreshes) << "not at once";
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return manager()->refreshCount() == refreshes + 1; }, 5000));
    OvProjectStateProbe::install(nullptr);
}

TEST(NetData, TheShortFormRoundTripsAndRefusesDamagedBytes)
{
    OvNetData node = station(QStringLiteral("wall"), QStringLiteral("192.0.2.16"));
    node.version = QStringLiteral("5.1.0");
    node.boundKey = QStringLiteral("192.0.2.1:master");
    node.data.insert(QStringLiteral("RemoteMonitors"), OvDataPack());
    OvNetData back;
    ASSERT_TRUE(OvNetData::fromShortBytes(node.toShortBytes(), back));
    EXPECT_EQ(back.key(), node.key());
    EXPECT_EQ(back.key(), QStringLiteral("192.0.2.16:wall"));
    EXPECT_EQ(back.name, node.name);
    EXPECT_EQ(back.version, node.version);
    EXPECT_EQ(back.boundKey, node.boundKey);
    EXPECT_TRUE(back.data.isEmpty()) << "the short form has no table";
    const QByteArray whole = node.toShortBytes();
    OvNetData untouched = station(QStringLiteral("kept"), QStringLiteral("192.0.2.9"));
    for (const QByteArray &bad : {whole.left(whole.size() - 1), whole + QByteArray(1, 'x'), whole.toBase64(), QByteArray()})
        EXPECT_FALSE(OvNetData::fromShortBytes(bad, untouched));
    EXPECT_EQ(untouched.name, QStringLiteral("kept"));
    // Every text is bounded, and a record without an identifier is not one.
    const QString tooLong(OvNetData::maxKeyLength + 1, QLatin1Char('x'));
    const std::function<void(OvNetData &)> damages[] = {
        [&](OvNetData &n) { n.name = tooLong; },     [&](OvNetData &n) { n.identifier = tooLong; },
        [&](OvNetData &n) { n.version = tooLong; },  [&](OvNetData &n) { n.boundKey = tooLong; },
        [](OvNetData &n) { n.identifier.clear(); }, [](OvNetData &n) { n.magic = 0; },
    };
    for (const auto &damage : damages) {
        OvNetData bad = node;
        damage(bad);
        EXPECT_FALSE(OvNetData::fromShortBytes(bad.toShortBytes(), untouched));
    }
    EXPECT_EQ(untouched.name, QStringLiteral("kept"));
    EXPECT_EQ(OvNetData::addressOfKey(QStringLiteral("192.0.2.16:wall")), QStringLiteral("192.0.2.16"));
    EXPECT_EQ(OvNetData::addressOfKey(QStringLiteral("192.0.2.16")), QStringLiteral("192.0.2.16"));
}


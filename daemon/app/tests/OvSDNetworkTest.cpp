// The peer-network thread: its core lives on the thread, node data set
// before the core waits for it, writes reach the core as deep copies, and
// peers' commands come back on the caller's thread.
#include "OvSDNetworkTestSupport.h"

#include "core/OvClient.h"
#include "support/OvWaitUntil.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace SDNetworkTests {

using OvTest::turnEventsUntil;

TEST(OvSDNetwork, BeforeStartNodeDataWaitsAndReadsGiveTheDefaultRecord)
{
    OvSDNetwork network;
    OvDataPack info;
    info.setValue("cpu_usage", 12);
    network.setNodeData("system_info", info);
    info.setValue("cpu_usage", 99);
    EXPECT_EQ(network.pendingNodeData().value("system_info").value("cpu_usage").toInt(), 12);
    EXPECT_TRUE(network.connectionNames().isEmpty());
    for (const OvNetData &record : {network.localNode(), network.nodeRecord("anyone")}) {
        EXPECT_EQ(record.magic, 3721);
        EXPECT_TRUE(record.name.isEmpty());
        EXPECT_TRUE(record.form);
    }

    network.setNodeName("machine-a");
    network.setOptions(OvPeerTest::options(OvPeerTest::freeUdpPort(), {}));
    network.start();
    ASSERT_NE(network.core(), nullptr);
    EXPECT_NE(network.core()->thread(), QThread::currentThread());
    EXPECT_EQ(network.localNode().name, QStringLiteral("machine-a"));
    EXPECT_EQ(network.localNode().data.value("system_info").value("cpu_usage").toInt(), 12);
    EXPECT_TRUE(network.pendingNodeData().isEmpty());

    // A pack changed after it was handed over changes nothing in the core.
    OvDataPack later;
    later.setValue("mem_usage", 40);
    network.setNodeData("system_info", later);
    later.setValue("mem_usage", 80);
    ASSERT_TRUE(turnEventsUntil([&] { return network.localNode().data.value("system_info").contains("mem_usage"); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(network.localNode().data.value("system_info").value("mem_usage").toInt(), 40);

    network.stop();
    EXPECT_EQ(network.core(), nullptr);
    EXPECT_TRUE(network.isFinished());
    EXPECT_EQ(network.localNode().magic, 3721);
}

TEST(OvSDNetwork, ACommandLeavesAsItWasSentAndArrivesOnTheCallersThread)
{
    auto networks = OvSDNetworkTest::startNetworks(2);
    ASSERT_TRUE(turnEventsUntil(
        [&] { return networks[0]->connectionNames().size() == 1 && networks[1]->connectionNames().size() == 1; },
        10000));
    QList<int> values;
    QList<bool> onThisThread;
    QObject::connect(networks[1].get(), &OvSDNetwork::commandReceived, networks[1].get(),
                     [&](const QString &, int type, const OvDataPack &pack) {
                         if (type != 1513)
                             return;
                         values << pack.value("value").toInt();
                         onThisThread << (QThread::currentThread() == qApp->thread());
                     });
    OvDataPack pack;
    pack.setValue("value", 1);
    networks[0]->sendCommand(networks[0]->connectionNames().first(), 1513, pack);
    pack.setValue("value", 2);
    ASSERT_TRUE(turnEventsUntil([&] { return !values.isEmpty(); }, 10000));
    EXPECT_EQ(values, QList<int>{1});
    EXPECT_EQ(onThisThread, QList<bool>{true});

    const QString peer = networks[0]->connectionNames().first();
    EXPECT_EQ(networks[0]->nodeRecord(peer).name, QStringLiteral("node 1"));
    const OvNetData unknown = networks[0]->nodeRecord("nobody");
    EXPECT_EQ(unknown.magic, 3721);
    EXPECT_TRUE(unknown.name.isEmpty());
}

TEST(OvSDNetwork, APeersRecordKeepsItsTablesBetweenItsFullBeats)
{
    auto networks = OvSDNetworkTest::startNetworks(2);
    ASSERT_TRUE(turnEventsUntil(
        [&] { return networks[0]->connectionNames().size() == 1 && networks[1]->connectionNames().size() == 1; },
        10000));
    OvDataPack published;
    published.setValue("salt", QByteArray("pepper"));
    networks[1]->setNodeData("app_password", published);
    const QString peer = networks[0]->connectionNames().first();
    const auto holdsTable = [&] {
        return networks[0]->nodeRecord(peer).data.value("app_password").value("salt").toByteArray() == "pepper";
    };
    ASSERT_TRUE(turnEventsUntil(holdsTable, 10000));
    // A full beat follows a change, short ones after it: every read over
    // several beats still gives the table.
    QElapsedTimer watched;
    watched.start();
    int reads = 0, withTable = 0;
    while (watched.elapsed() < 3 * OvClient::tickMs + 500) {
        turnEventsUntil([] { return false; }, 50);
        ++reads;
        withTable += holdsTable();
    }
    EXPECT_EQ(withTable, reads);
}

} // namespace SDNetworkTests

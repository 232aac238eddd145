// Three host processes joined through loopback stations: this process is a
// display station; a master in a second process publishes its outputs, which
// reach this station's table, and relates to this station through its remote
// output, caching this station's node record; a third process without the
// station secret sends node records and outputs that are refused.
#include "MonitorManagerFixture.h"

#include "support/OvLogCapture.h"
#include "support/OvLoopbackSDNetwork.h"
#include "support/OvLoopbackStation.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QProcess>

using namespace MonitorTest;

namespace StationProcesses {

const QByteArray kSecret = "display-group-secret";
const char *const kRoleVariable = "OV_STATION_CHILD";
const char *const kPortVariable = "OV_STATION_PORT";
const QString kDisplayAddress = QStringLiteral("192.0.2.16");
const QString kMasterAddress = QStringLiteral("192.0.2.2");
constexpr int kStationWaitMs = 30000;

QProcess *startChild(const QString &role, quint16 port)
{
    auto *child = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRoleVariable), role);
    environment.insert(QString::fromLatin1(kPortVariable), QString::number(port));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedChannels);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=*.StationChild")});
    return child;
}

bool finished(QProcess *child)
{
    return OvTest::turnEventsUntil([child] { return child->state() == QProcess::NotRunning; }, kStationWaitMs);
}

} // namespace StationProcesses

using namespace StationProcesses;

// The master's and the rogue's side, when this program runs as one of them.
TEST_F(MonitorManagerTest, StationChild)
{
    const QString role = qEnvironmentVariable(kRoleVariable);
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a station process of the three-process test";
    const quint16 port = quint16(qEnvironmentVariableIntValue(kPortVariable));
    if (role == QLatin1String("master")) {
        OvTest::LoopbackStation master(QStringLiteral("master"), OvNetData::Master, kSecret);
        OvLoopbackSDNetwork network(master, kMasterAddress);
        manager()->setRegistry(registry);
        ASSERT_TRUE(master.join(port));
        // An output on the display station: relating follows the refresh.
        st_MonitorInfoStru wall = record(QStringLiteral("Wall"), rect(0, 0, 1920, 1080));
        wall.guid = QStringLiteral("{wall}");
        wall.address = kDisplayAddress;
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return network.nodeRecord(kDisplayAddress).isValid(); }, kStationWaitMs));
        OvMonitorItem *output = manager()->addMonitor(wall);
        ASSERT_FALSE(network.relations.isEmpty());
        EXPECT_EQ(network.relations.last(), std::make_pair(16, QStringList{kDisplayAddress}));
        OvNetData cached;
        ASSERT_TRUE(OvNetData::fromShortBytes(output->getInfo().netdata, cached));
        EXPECT_EQ(cached.key(), kDisplayAddress + QStringLiteral(":display"));
        // The display station's own outputs came back the other way.
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return !manager()->remoteOutputInfos(kDisplayAddress).isEmpty(); }, kStationWaitMs));
        return;
    }
    // The rogue: no secret, so it reaches only the display station's open
    // door, unproven; a record claiming the master's address, and outputs.
    OvTest::LoopbackStation rogue(QStringLiteral("rogue"), OvNetData::Master, QByteArray());
    OvNetData claim;
    claim.magic = OvNetData::validMagic;
    claim.name = QStringLiteral("master");
    claim.identifier = QStringLiteral("master");
    claim.address = QHostAddress(kMasterAddress);
    claim.role = OvNetData::Master;
    OvDataPack fake;
    OvDataPack child;
    st_MonitorInfoStru forged;
    forged.name = QStringLiteral("Forged");
    forged.toPack(child);
    fake.appendChild(child);
    claim.data.insert(QStringLiteral("RemoteMonitors"), fake);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << QStringLiteral("RemoteMonitors") << OvDataPack::toByteArray(fake);
    rogue.connectTo(port);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !rogue.connectionNames().isEmpty(); }, kStationWaitMs))
        << "a station without a secret takes this machine's connections";
    EXPECT_GT(rogue.sendCommandToEveryone(OvLoopbackSDNetwork::nodeRecordType, OvLoopbackSDNetwork::recordBytes(claim)), 0);
    EXPECT_GT(rogue.sendCommandToEveryone(OvLoopbackSDNetwork::nodeDataType, data), 0);
    // Until the display station has read both and let go.
    OvTest::turnEventsUntil([&] { return rogue.connectionNames().isEmpty(); }, kStationWaitMs);
}

TEST_F(MonitorManagerTest, AMastersOutputsReachTheDisplayStationWhichItRelatesToAndARogueIsRefused)
{
    if (!qEnvironmentVariableIsEmpty(kRoleVariable))
        GTEST_SKIP() << "the station processes run only their own side";
    OvTest::LoopbackStation display(QStringLiteral("display"), OvNetData::DisplayEnd, kSecret);
    // A door without a secret: this machine's programs connect unproven, and
    // their messages reach the handlers, which must refuse them.
    OvTest::LoopbackStation open(QStringLiteral("display"), OvNetData::DisplayEnd, QByteArray());
    open.deliverUnproven = true;
    OvLoopbackSDNetwork network(display, kDisplayAddress);
    network.alsoListenOn(open);
    manager()->setRegistry(registry);

    std::unique_ptr<QProcess> master(startChild(QStringLiteral("master"), display.port()));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !manager()->remoteOutputInfos(kMasterAddress).isEmpty(); }, kStationWaitMs))
        << "the master's outputs did not arrive";
    const QList<st_MonitorInfoStru> fromMaster = manager()->remoteOutputInfos(kMasterAddress);
    EXPECT_EQ(fromMaster.size(), manager()->localOutputInfos().size()) << "the master runs on this machine's screens";
    // The master checks its relation, then leaves.
    ASSERT_TRUE(finished(master.get()));
    EXPECT_EQ(master->exitCode(), 0) << "the master's side failed";

    OvTest::LogCapture log;
    std::unique_ptr<QProcess> rogue(startChild(QStringLiteral("rogue"), open.port()));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return log.linesContaining(QStringLiteral("did not prove")).size() >= 2; },
                                        kStationWaitMs));
    // It waits to be let go; this station has read what it sent.
    rogue->kill();
    ASSERT_TRUE(finished(rogue.get()));
    ASSERT_EQ(manager()->remoteOutputInfos(kMasterAddress).size(), fromMaster.size());
    EXPECT_NE(manager()->remoteOutputInfos(kMasterAddress).at(0).name, QStringLiteral("Forged"));
    EXPECT_EQ(log.linesContaining(QStringLiteral("did not prove the station secret")).size(), 2)
        << qPrintable(log.lines().join('\n'));
}

// Three machines on one network, each a network namespace with its own
// address, each running this program as a station process on the real
// station core: a display station; a master that publishes its outputs,
// which reach the display station's table, and relates to the display
// station through its remote output, caching the display station's node
// record; and a rogue without the station secret that claims to be the
// master and publishes a forged output, which the display station never
// takes.
#include "MonitorManagerFixture.h"

#include "shell/OvSDNetwork.h"
#include "support/OvLogCapture.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvStationLan.h"
#include "support/OvStationLines.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

using namespace MonitorTest;

namespace StationProcesses {

const QByteArray kSecret = "display-group-secret";
const char *const kRoleVariable = "OV_STATION_CHILD";
const char *const kAddressVariable = "OV_STATION_ADDRESS";
const char *const kPeersVariable = "OV_STATION_PEERS";
// Each machine has its ports to itself: one discovery port for all.
constexpr quint16 kDiscoveryPort = 19391;
constexpr int kStationWaitMs = 60000;
const QString kRefusedText = QStringLiteral("did not prove the station secret");

// A station process on machine `machine` of the network, in the role given,
// looking for the stations at `peers`.
QProcess *startChild(const OvTest::StationLan &lan, int machine, const QString &role, const QStringList &peers,
                     const QString &home)
{
    auto *child = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRoleVariable), role);
    environment.insert(QString::fromLatin1(kAddressVariable), lan.address(machine));
    environment.insert(QString::fromLatin1(kPeersVariable), peers.join(QLatin1Char(',')));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = lan.wrapper(machine);
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=*.StationChild");
    child->start(command.takeFirst(), command);
    return child;
}

// Whether the child said the line, within a generous bound.
bool said(QProcess *child, QString &output, const QString &line)
{
    OvTest::turnEventsUntil([&] {
        output += QString::fromUtf8(child->readAll());
        return output.contains(QLatin1Char('\n') + line + QLatin1Char('\n'))
               || child->state() == QProcess::NotRunning;
    }, kStationWaitMs);
    output += QString::fromUtf8(child->readAll());
    return output.contains(QLatin1Char('\n') + line + QLatin1Char('\n'));
}

bool finished(QProcess *child, QString &output)
{
    const bool ended =
        OvTest::turnEventsUntil([child] { return child->state() == QProcess::NotRunning; }, kStationWaitMs);
    output += QString::fromUtf8(child->readAll());
    return ended;
}

// The setup of this station process's core: its identifier, its secret,
// the discovery port on the addresses of its peers.
OvStationClient::Setup childSetup(const QString &identifier, const QByteArray &secret)
{
    OvStationClient::Setup setup;
    setup.identifier = identifier;
    setup.options.discoveryPort = kDiscoveryPort;
    setup.options.secret = secret;
    for (const QString &peer : qEnvironmentVariable(kPeersVariable).split(QLatin1Char(','), Qt::SkipEmptyParts))
        setup.options.targets.append(OvClientOptions::Target(QHostAddress(peer), kDiscoveryPort));
    return setup;
}

QString peerAddress(int index)
{
    return qEnvironmentVariable(kPeersVariable).split(QLatin1Char(',')).value(index);
}

} // namespace StationProcesses

using namespace StationProcesses;

// The display station: the master's outputs arrive; the rogue is refused
// at its handshake, and nothing it publishes reaches the table. Its peers:
// the master's address, then the rogue's.
static void runDisplayStation(OvMonitorManager *manager, const std::shared_ptr<IMonitorRegistry> &registry)
{
    OvTest::LogCapture log;
    OvTest::setStationSettings(QStringLiteral("display"), OvNetData::DisplayEnd);
    OvTest::StationService display(childSetup(QStringLiteral("display"), kSecret));
    ASSERT_TRUE(display.start());
    // The outputs are published as the registry comes.
    manager->setRegistry(registry);
    const QString masterAddress = peerAddress(0);
    const QString rogueAddress = peerAddress(1);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !manager->remoteOutputInfos(masterAddress).isEmpty(); },
                                        kStationWaitMs))
        << "the master's outputs did not arrive";
    const QList<st_MonitorInfoStru> fromMaster = manager->remoteOutputInfos(masterAddress);
    EXPECT_EQ(fromMaster.size(), manager->localOutputInfos().size()) << "the master runs on this machine's screens";
    OvTest::say(QStringLiteral("outputs"));

    // The rogue's channels fail their proof: it is never reported, and its
    // forged output never reaches the table.
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !log.linesContaining(kRefusedText).isEmpty(); }, kStationWaitMs))
        << qPrintable(log.lines().join('\n'));
    EXPECT_FALSE(log.linesContaining(rogueAddress).isEmpty()) << "the refusal names where it came from";
    EXPECT_FALSE(display->hasConnection(rogueAddress + QStringLiteral(":master"), 0xFFFF));
    EXPECT_TRUE(manager->remoteOutputInfos(rogueAddress).isEmpty());
    ASSERT_EQ(manager->remoteOutputInfos(masterAddress).size(), fromMaster.size());
    for (const st_MonitorInfoStru &output : manager->remoteOutputInfos(masterAddress))
        EXPECT_NE(output.name, QStringLiteral("Forged"));
    OvTest::say(QStringLiteral("refused"));
}

// The master: an output on the display station; relating follows the
// refresh. Its peer: the display station's address.
static void runMasterStation(OvMonitorManager *manager, const std::shared_ptr<IMonitorRegistry> &registry)
{
    OvTest::setStationSettings(QStringLiteral("master"), OvNetData::Master);
    OvTest::StationService master(childSetup(QStringLiteral("master"), kSecret));
    ASSERT_TRUE(master.start());
    manager->setRegistry(registry);
    master->autoBuildRelations(OvNetData::DisplayEnd, true);
    const QString displayAddress = peerAddress(0);
    st_MonitorInfoStru wall = record(QStringLiteral("Wall"), rect(0, 0, 1920, 1080));
    wall.guid = QStringLiteral("{wall}");
    wall.address = displayAddress;
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return master->nodeRecord(displayAddress).isValid(); }, kStationWaitMs));
    OvMonitorItem *output = manager->addMonitor(wall);
    EXPECT_EQ(master->relationLists().value(OvNetData::Master).value(OvNetData::DisplayEnd),
              QStringList{displayAddress});
    // A display end is known by its address alone.
    EXPECT_TRUE(OvTest::turnEventsUntil(
        [&] { return master->relatedConnectionNames(OvNetData::DisplayEnd).contains(displayAddress); }, kStationWaitMs))
        << qPrintable(master->relatedConnectionNames(0xFFFF).join(' '));
    OvNetData cached;
    ASSERT_TRUE(OvNetData::fromShortBytes(output->getInfo().netdata, cached));
    EXPECT_EQ(cached.key(), displayAddress + QStringLiteral(":display"));
    EXPECT_EQ(cached.address.toString(), displayAddress);
    // The display station's own outputs came back the other way.
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return !manager->remoteOutputInfos(displayAddress).isEmpty(); },
                                        kStationWaitMs));
    OvTest::say(QStringLiteral("related"));
    // The display station still reads this station's outputs.
    OvTest::runLinesUntilQuit({});
}

// The rogue: the master's name, the wrong secret, a forged output
// published. Its peer: the display station's address.
static void runRogueStation()
{
    OvTest::setStationSettings(QStringLiteral("master"), OvNetData::Master);
    OvTest::StationService rogue(childSetup(QStringLiteral("master"), QByteArrayLiteral("not-the-secret")));
    ASSERT_TRUE(rogue.start());
    OvDataPack fake;
    OvDataPack child;
    st_MonitorInfoStru forged;
    forged.name = QStringLiteral("Forged");
    forged.toPack(child);
    fake.appendChild(child);
    rogue->publishNodeData(QStringLiteral("RemoteMonitors"), fake);
    OvTest::say(QStringLiteral("published"));
    OvTest::runLinesUntilQuit({});
}

// Each station's side, when this program runs as one of them.
TEST_F(MonitorManagerTest, StationChild)
{
    const QString role = qEnvironmentVariable(kRoleVariable);
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a station process of the three-machine test";
    if (role == QLatin1String("display"))
        runDisplayStation(manager(), registry);
    else if (role == QLatin1String("master"))
        runMasterStation(manager(), registry);
    else
        runRogueStation();
}

TEST_F(MonitorManagerTest, AMastersOutputsReachTheDisplayStationWhichItRelatesToAndARogueIsRefused)
{
    if (!qEnvironmentVariableIsEmpty(kRoleVariable))
        GTEST_SKIP() << "the station processes run only their own side";
    OvTest::StationLan lan(3);
    if (!lan.ready())
        GTEST_SKIP() << "no network namespaces here (needs root and ip)";
    QTemporaryDir homes;
    const QString displayAddress = lan.address(0), masterAddress = lan.address(1), rogueAddress = lan.address(2);
    QString displaySaid, masterSaid, rogueSaid;
    std::unique_ptr<QProcess> display(startChild(lan, 0, QStringLiteral("display"), {masterAddress, rogueAddress},
                                                 homes.filePath(QStringLiteral("display"))));
    std::unique_ptr<QProcess> master(
        startChild(lan, 1, QStringLiteral("master"), {displayAddress}, homes.filePath(QStringLiteral("master"))));
    const auto all = [&] {
        displaySaid += QString::fromUtf8(display->readAll());
        masterSaid += QString::fromUtf8(master->readAll());
        return (QStringLiteral("display:\n") + displaySaid + QStringLiteral("\nmaster:\n") + masterSaid
                + QStringLiteral("\nrogue:\n") + rogueSaid)
            .toStdString();
    };
    ASSERT_TRUE(said(display.get(), displaySaid, QStringLiteral("outputs"))) << all();
    ASSERT_TRUE(said(master.get(), masterSaid, QStringLiteral("related"))) << all();

    std::unique_ptr<QProcess> rogue(
        startChild(lan, 2, QStringLiteral("rogue"), {displayAddress}, homes.filePath(QStringLiteral("rogue"))));
    ASSERT_TRUE(said(display.get(), displaySaid, QStringLiteral("refused"))) << all();
    for (QProcess *station : {master.get(), rogue.get()})
        station->write("quit\n");
    const std::pair<QProcess *, QString *> stations[] = {
        {display.get(), &displaySaid}, {master.get(), &masterSaid}, {rogue.get(), &rogueSaid}};
    for (const auto &station : stations) {
        ASSERT_TRUE(finished(station.first, *station.second)) << all();
        EXPECT_EQ(station.first->exitCode(), 0) << all();
    }
}

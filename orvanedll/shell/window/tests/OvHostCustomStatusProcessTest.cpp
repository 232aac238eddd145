// The station footer of a master across processes: a slave station runs as
// a second process of this program, joined over loopback by stations that
// prove the group secret. The master's footer shows the slave connected and,
// once the slave agrees to follow the master's clock, synchronised; after the
// slave's process is killed it shows it as not connected.
#include "shell/window/OvHostCustomStatusWidget.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStationRelations.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvLoopbackClockFollow.h"
#include "support/OvLoopbackStation.h"
#include "support/OvWaitUntil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QByteArray groupSecret("footer-group-secret");
const int masterRole = 2;
const int slaveRole = 8;
const int clockSyncRequest = 11003;

// The master's station network as the footer reads it, carried by its
// loopback station; a proven slave is asked to follow the master's clock.
class LoopbackFooterStations : public OvStationRelations, public OvSDNetwork
{
public:
    explicit LoopbackFooterStations(OvTest::LoopbackStation &own) : station(own)
    {
        OvStationRelations::install(this);
        OvSDNetwork::install(this);
        station.onPeer = [this](const QString &peer, bool connected, bool proven) { onPeer(peer, connected, proven); };
    }
    ~LoopbackFooterStations() override
    {
        station.onPeer = nullptr;
        OvStationRelations::install(nullptr);
        OvSDNetwork::install(nullptr);
    }
    QStringList slaves;
    bool hasCore() const override { return true; }
    int localRole() const override { return station.role(); }
    int deviceRoleBits() const override { return masterRole | slaveRole; }
    OvNetData localNode() const override { return record(station.name(), masterRole); }
    QStringList nodeNames(int roleMask) const override { return roleMask & slaveRole ? slaves : QStringList(); }
    OvNetData nodeOf(const QString &name) const override { return record(name, slaveRole); }
    QStringList connectionNames(int roleMask) const override { return station.connectionNames(roleMask); }
    QStringList relatedConnectionNames(int roleMask) const override { return station.connectionNames(roleMask); }
    bool hasConnection(const QString &name, int roleMask) const override
    {
        return station.connectionNames(roleMask).contains(name) && station.isProven(name);
    }

private:
    OvNetData record(const QString &name, int role) const
    {
        OvNetData node;
        node.address = QHostAddress(name);
        node.name = QStringLiteral("host-") + name.section(QLatin1Char('.'), -1);
        node.identifier = QStringLiteral("Orvane");
        node.role = role;
        return node;
    }
    void onPeer(const QString &peer, bool connected, bool proven)
    {
        OvTest::announcePeerAndAskClock(station, peer, connected, proven);
    }
    OvTest::LoopbackStation &station;
};

QStringList iconPictures(OvHostCustomStatusWidget &footer)
{
    QStringList names;
    for (QLabel *icon : footer.slaveIcons())
        names << icon->objectName();
    return names;
}

} // namespace

TEST(HostFooterProcesses, DISABLED_SlaveStation)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_NAME"))
        GTEST_SKIP() << "started only as a slave station process";
    OvTest::LoopbackStation station(qEnvironmentVariable("OV_STATION_NAME"), slaveRole, groupSecret);
    station.setHandler(clockSyncRequest,
                       [](const OvTest::LoopbackStation::Request &request) { return QVariant(request.proven); });
    std::printf("port %u\n", unsigned(station.port()));
    std::fflush(stdout);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(HostFooterProcesses, ASecondHostShowsAsAConnectedSynchronisedSlaveUntilItsProcessEnds)
{
    const QString slaveName = QStringLiteral("127.0.0.2");
    QProcess slave;
    slave.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OV_STATION_NAME"), slaveName);
    // The child runs its one case, whatever shard this program is.
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    slave.setProcessEnvironment(environment);
    slave.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HostFooterProcesses.DISABLED_SlaveStation"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    QString output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains(QStringLiteral("port ")) && waited.elapsed() < 60000 && slave.state() != QProcess::NotRunning) {
        slave.waitForReadyRead(100);
        output += QString::fromUtf8(slave.readAll());
    }
    const int at = output.indexOf(QStringLiteral("port "));
    const quint16 port = at < 0 ? 0 : quint16(output.mid(at + 5, output.indexOf(QLatin1Char('\n'), at) - at - 5).toUInt());
    ASSERT_NE(port, 0) << qPrintable(output);

    OvTest::LoopbackStation master(QStringLiteral("127.0.0.1"), masterRole, groupSecret);
    LoopbackFooterStations stations(master);
    stations.slaves = QStringList{slaveName};
    OvHostCustomStatusWidget footer;
    footer.show();
    EXPECT_EQ(iconPictures(footer), QStringList{QStringLiteral("icon_cong_error.png")}) << "not connected yet";
    ASSERT_TRUE(master.join(port));
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return iconPictures(footer) == QStringList{QStringLiteral("icon_cong_nor.png")}; }, 30000))
        << qPrintable(iconPictures(footer).join(' '));
    EXPECT_EQ(footer.slaveIcons().first()->toolTip(), QStringLiteral("名称:host-2 (127.0.0.2)"));
    footer.refreshPeers();
    EXPECT_EQ(footer.findChild<QLabel *>(QStringLiteral("label_masterInfo"))->text(),
              QStringLiteral("本机:host-1 (127.0.0.1)"));

    slave.kill();
    slave.waitForFinished(5000);
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return iconPictures(footer) == QStringList{QStringLiteral("icon_cong_error.png")}; }, 30000))
        << qPrintable(iconPictures(footer).join(' '));
}

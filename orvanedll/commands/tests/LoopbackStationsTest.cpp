// Stations as separate processes on 127.0.0.1 with one station secret: a
// volume set on the master reaches the slave, and a third process without
// the secret changes nothing there. Each station is this test program started
// again for the one case below, driven by lines on its standard input and
// telling what happened on its standard output.
#include "OvCommandsTestSupport.h"
#include "OvStationProcess.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlPerformanceSetting.h"
#include "commands/GlobalCtrlSetVolume.h"

#include "msgbus/OvMsgEngine.h"
#include "support/OvLoopbackStationNetwork.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

using namespace CmdImpl::GlobalCtrl;
using CommandsTest::say;

namespace {

// The sound-card mixer of a station process: it tells each call.
class TellingMixer : public OvSoundCardMixer
{
public:
    void setMute(bool mute) override { say(QStringLiteral("mixer setMute(%1)").arg(mute)); }
    void setVolume(int volume) override { say(QStringLiteral("mixer setVolume(%1)").arg(volume)); }
};

// Tells each bus message 1011 it receives.
class VolumeListener : public QObject
{
public:
    VolumeListener() { OvMsgEngine::instance()->subscribe(this, VolumeChangedMessage); }
    ~VolumeListener() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override { say(QStringLiteral("bus %1").arg(int(event->type()))); }
};

void runLine(OvTest::LoopbackStation &station, const QString &line)
{
    OvConfiger *settings = OvConfiger::instance();
    if (line == QLatin1String("volume 40")) {
        OvCMD::executeCommand(std::make_shared<SetVolume>(40));
    } else if (line == QLatin1String("guard")) {
        settings->setConfigValue(QStringLiteral("RT_Locked"), true);
        settings->setConfigValue(QStringLiteral("RT_EnRender"), true);
        say(QStringLiteral("guarded"));
    } else if (line == QLatin1String("rogue")) {
        // Connected and greeted, as any client that talks to a station is.
        QElapsedTimer waited;
        waited.start();
        while (station.greetedConnections() == 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const OvDataPack renderOff = PerformanceSetting(QVariantMap{{QStringLiteral("RT_EnRender"), false}}).args();
        int sent = station.sendCommandToEveryone(LockId, OvDataPack::toByteArray(Lock(false).args()));
        sent += station.sendCommandToEveryone(PerformanceSettingId, OvDataPack::toByteArray(renderOff));
        say(QStringLiteral("rogue sent %1").arg(sent));
    } else if (line == QLatin1String("report")) {
        for (const char *key : {"Volume", "RT_Locked", "RT_EnRender"})
            say(QStringLiteral("setting %1 %2").arg(QLatin1String(key), settings->value(QLatin1String(key)).toString()));
    }
}

// A station process: started by the test below with its name, role, the
// secret and the port of the station to connect to in its environment.
int runStation()
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    settings->setConfigValue(QStringLiteral("Mute"), false);
    TellingMixer mixer;
    OvSoundCardMixer::install(&mixer);
    VolumeListener listener;
    OvTest::LoopbackStation station(qEnvironmentVariable("OV_STATION_NAME"),
                                    qEnvironmentVariableIntValue("OV_STATION_ROLE"), qgetenv("OV_STATION_SECRET"));
    OvLoopbackStationNetwork network(station);
    network.onSend = [](int flags, int typeId, int reached) {
        say(QStringLiteral("sent %1 flags %2 to %3").arg(typeId).arg(flags).arg(reached));
    };
    station.onPeer = [&station](const QString &peer, bool connected, bool proven) {
        if (connected && proven)
            say(QStringLiteral("proven %1 from %2").arg(peer, station.peerAddress(peer)));
    };
    say(QStringLiteral("port %1").arg(station.port()));
    if (qEnvironmentVariableIsSet("OV_STATION_CONNECT"))
        station.connectTo(quint16(qEnvironmentVariableIntValue("OV_STATION_CONNECT")));

    const int result = CommandsTest::runLinesUntilQuit([&station](const QString &line) { runLine(station, line); });
    OvSoundCardMixer::install(nullptr);
    return result;
}

} // namespace

TEST(LoopbackStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(LoopbackStations, AVolumeReachesTheSlaveAndAStrangerChangesNothing)
{
    using CommandsTest::StationProcess;
    const QString stationCase = QStringLiteral("LoopbackStations.DISABLED_StationProcess");
    QTemporaryDir homes;
    const QByteArray secret("one-group-secret");
    StationProcess slave(stationCase, homes.filePath("slave"), QStringLiteral("slave"), SlaveRole, secret);
    const quint16 slavePort = slave.port();
    ASSERT_NE(slavePort, 0) << slave.said().toStdString();
    StationProcess master(stationCase, homes.filePath("master"), QStringLiteral("master"), MasterRole, secret, slavePort);
    ASSERT_TRUE(master.waitFor(QStringLiteral("proven"))) << master.said().toStdString();
    ASSERT_TRUE(slave.waitFor(QStringLiteral("proven"))) << slave.said().toStdString();

    slave.send("guard");
    ASSERT_TRUE(slave.waitFor(QStringLiteral("guarded")));
    master.send("volume 40");
    // Backups, slaves and displays: 4 | 8 | 16; one peer, the slave, is in them.
    ASSERT_TRUE(master.waitFor(QStringLiteral("sent %1 flags 28 to 1").arg(SetVolumeId))) << master.said().toStdString();
    ASSERT_TRUE(slave.waitFor(QStringLiteral("bus 1011"))) << slave.said().toStdString();
    ASSERT_TRUE(master.waitFor(QStringLiteral("bus 1011")));
    EXPECT_EQ(master.count(QStringLiteral("mixer setVolume(40)")), 1);
    EXPECT_EQ(slave.count(QStringLiteral("mixer setVolume(40)")), 1);
    EXPECT_EQ(slave.count(QStringLiteral("sent ")), 0) << "a received command is not sent on";

    // A third process with another secret sends an unlock and a render switch.
    StationProcess stranger(stationCase, homes.filePath("stranger"), QStringLiteral("stranger"), ControlEndRole, "not-the-secret",
                            slavePort);
    stranger.port();
    stranger.send("rogue");
    ASSERT_TRUE(stranger.waitFor(QStringLiteral("rogue sent")));
    ASSERT_TRUE(slave.waitFor(QStringLiteral("refused the connection"))) << slave.said().toStdString()
                                                                         << stranger.said().toStdString();
    slave.send("report");
    ASSERT_TRUE(slave.waitFor(QStringLiteral("setting RT_EnRender"))) << slave.said().toStdString();
    EXPECT_TRUE(slave.said().contains(QStringLiteral("setting Volume 40")));
    EXPECT_TRUE(slave.said().contains(QStringLiteral("setting RT_Locked true"))) << slave.said().toStdString();
    EXPECT_TRUE(slave.said().contains(QStringLiteral("setting RT_EnRender true"))) << slave.said().toStdString();
    // The refusal names the stranger's address, and it was never taken as a station.
    EXPECT_TRUE(slave.said().contains(QRegularExpression(QStringLiteral(
        "Station slave refused the connection of stranger from 127\\.0\\.0\\.1:\\d+: its connection did not "
        "prove the station secret"))))
        << slave.said().toStdString();
    EXPECT_EQ(slave.count(QStringLiteral("proven ")), 1) << slave.said().toStdString();
}

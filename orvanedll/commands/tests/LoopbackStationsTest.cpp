// Stations as separate processes on 127.0.0.1 with one station secret: a
// volume set on the master reaches the slave, and a third process without
// the secret changes nothing there. Each station is this test program started
// again for the one case below, driven by lines on its standard input and
// telling what happened on its standard output.
#include "OvCommandsTestSupport.h"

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

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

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
    } else if (line == QLatin1String("quit")) {
        QCoreApplication::exit(0);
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

    QFile input;
    input.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier lines(0, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&lines, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t got = ::read(0, chunk, sizeof chunk);
        if (got <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        pending.append(chunk, int(got));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            runLine(station, line);
        }
    });
    const int result = QCoreApplication::exec();
    OvSoundCardMixer::install(nullptr);
    return result;
}

// One station process and what it has said so far.
class StationProcess
{
public:
    StationProcess(const QString &configHome, const QString &name, int role, const QByteArray &secret,
                   quint16 connectTo = 0)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("OV_STATION_NAME"), name);
        environment.insert(QStringLiteral("OV_STATION_ROLE"), QString::number(role));
        environment.insert(QStringLiteral("OV_STATION_SECRET"), QString::fromLatin1(secret));
        if (connectTo)
            environment.insert(QStringLiteral("OV_STATION_CONNECT"), QString::number(connectTo));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=LoopbackStations.DISABLED_StationProcess"),
                         QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    ~StationProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            send("quit");
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    void send(const char *line) { m_process.write(QByteArray(line) + '\n'); }
    // Waits (a generous bound: it catches a hang, not slowness) until a line
    // containing the text has been said; true when it was.
    bool waitFor(const QString &text, int milliseconds = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!said().contains(text)) {
            if (timer.elapsed() > milliseconds || m_process.state() == QProcess::NotRunning)
                return said().contains(text);
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    QString said()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    int count(const QString &text) { return said().count(text); }
    quint16 port()
    {
        waitFor(QStringLiteral("port "));
        const int at = said().indexOf(QStringLiteral("port ")) + 5;
        return quint16(said().mid(at, said().indexOf('\n', at) - at).toUInt());
    }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

TEST(LoopbackStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(LoopbackStations, AVolumeReachesTheSlaveAndAStrangerChangesNothing)
{
    QTemporaryDir homes;
    const QByteArray secret("one-group-secret");
    StationProcess slave(homes.filePath("slave"), QStringLiteral("slave"), SlaveRole, secret);
    const quint16 slavePort = slave.port();
    ASSERT_NE(slavePort, 0) << slave.said().toStdString();
    StationProcess master(homes.filePath("master"), QStringLiteral("master"), MasterRole, secret, slavePort);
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
    StationProcess stranger(homes.filePath("stranger"), QStringLiteral("stranger"), ControlEndRole, "not-the-secret",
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

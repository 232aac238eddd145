// Stations as separate processes on 127.0.0.1 with one station secret, each
// on its own station core: a volume set on the master reaches the slave it
// relates with, and a third process without the secret changes nothing
// there; a station message sent to a list of stations runs through the
// request table of each, once per listing. Each station is this test program started again for the one case
// below, driven by lines on its standard input and telling what happened on
// its standard output.
#include "OvCommandsTestSupport.h"
#include "OvStationProcess.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlPerformanceSetting.h"
#include "commands/GlobalCtrlSetVolume.h"

#include "msgbus/OvMsgEngine.h"
#include "network/tests/OvLockStepCoreStation.h"
#include "shell/OvRequestHandlerMap.h"
#include "shell/OvSDNetwork.h"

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

// A station message of these suites, answered through the request table
// as the output marks' message is: only a master that proved the secret
// has it run here.
constexpr int TellingMessage = 19912;

void registerTellingMessage()
{
    OvRequestHandlerMap::registerHandler(TellingMessage, OvRequestHandlerMap::Senders::StationMaster,
                                         "TellingMessage", [](const OvDataPack &pack) {
                                             say(QStringLiteral("message %1 bShow %2")
                                                     .arg(TellingMessage)
                                                     .arg(pack.value(QStringLiteral("bShow")).toBool()));
                                             return QVariant(true);
                                         });
}

void runLine(const QString &line)
{
    OvConfiger *settings = OvConfiger::instance();
    OvSDNetwork *network = OvSDNetwork::shared();
    if (line == QLatin1String("volume 40")) {
        OvCMD::executeCommand(std::make_shared<SetVolume>(40));
    } else if (line == QLatin1String("guard")) {
        settings->setConfigValue(QStringLiteral("RT_Locked"), true);
        settings->setConfigValue(QStringLiteral("RT_EnRender"), true);
        say(QStringLiteral("guarded"));
    } else if (line == QLatin1String("rogue")) {
        // An unlock and a render switch to every station this one is
        // connected with, related or not.
        const QStringList everyone = network->connectionNames(OvSDNetwork::allRoles);
        const OvDataPack renderOff = PerformanceSetting(QVariantMap{{QStringLiteral("RT_EnRender"), false}}).args();
        network->sendCommandTo(everyone, LockId, Lock(false).args());
        network->sendCommandTo(everyone, PerformanceSettingId, renderOff);
        say(QStringLiteral("rogue sent to %1").arg(everyone.size()));
    } else if (line == QLatin1String("tell stations")) {
        // As the output marks tell the display stations: one message to
        // each connection listed, the same key twice getting it twice.
        QStringList displays = network->connectionNames(4 | 8 | 16);
        displays << displays;
        OvDataPack pack;
        pack.setValue(QStringLiteral("bShow"), true);
        network->sendCommandTo(displays, TellingMessage, pack);
        say(QStringLiteral("told %1").arg(displays.size()));
    } else if (line == QLatin1String("controller")) {
        say(QStringLiteral("controller %1").arg(network->controllingKey()));
    } else if (line == QLatin1String("report")) {
        for (const char *key : {"Volume", "RT_Locked", "RT_EnRender"})
            say(QStringLiteral("setting %1 %2").arg(QLatin1String(key), settings->value(QLatin1String(key)).toString()));
    }
}

// A station process on its own station core: started by the test below
// with its name, role, secret and ports in its environment.
int runStation()
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    settings->setConfigValue(QStringLiteral("Mute"), false);
    TellingMixer mixer;
    OvSoundCardMixer::install(&mixer);
    VolumeListener listener;
    registerTellingMessage();
    const int result = NetworkTest::runCoreLockStepStation(&runLine);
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
    const QString stationCase = QStringLiteral("LoopbackStations.DISABLED_StationProcess");
    const QByteArray secret("one-group-secret");
    NetworkTest::CoreGroup group(stationCase, secret, {QStringLiteral("slave")});
    ASSERT_FALSE(group.slaves.empty()) << group.master->said().toStdString();
    CommandsTest::StationProcess &master = *group.master;
    CommandsTest::StationProcess &slave = *group.slaves.front();
    ASSERT_TRUE(group.joined()) << group.all().toStdString();

    slave.send("guard");
    ASSERT_TRUE(slave.waitFor(QStringLiteral("guarded")));
    master.send("volume 40");
    // Backups, slaves and displays: 4 | 8 | 16; one related station, the slave, is in them.
    ASSERT_TRUE(master.waitFor(QStringLiteral("sent %1 flags 28 to 1").arg(SetVolumeId))) << master.said().toStdString();
    ASSERT_TRUE(slave.waitFor(QStringLiteral("bus 1011"))) << slave.said().toStdString();
    ASSERT_TRUE(master.waitFor(QStringLiteral("bus 1011")));
    EXPECT_EQ(master.count(QStringLiteral("mixer setVolume(40)")), 1);
    EXPECT_EQ(slave.count(QStringLiteral("mixer setVolume(40)")), 1);
    EXPECT_EQ(slave.count(QStringLiteral("sent ")), 0) << "a received command is not sent on";

    // A third process with another secret looks for the slave, would
    // control it, and sends an unlock and a render switch to whoever it
    // reached.
    const QString slavePort = group.environment.slaves.front().value(QStringLiteral("OV_STATION_PORT"));
    CommandsTest::StationProcess stranger(stationCase, group.homes.filePath("stranger"), QStringLiteral("stranger"),
                                          ControlEndRole, "not-the-secret", 0,
                                          {{QStringLiteral("OV_STATION_TARGETS"), slavePort},
                                           {QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("slave")}});
    ASSERT_NE(stranger.port(), 0) << stranger.said().toStdString();
    ASSERT_TRUE(slave.waitFor(QStringLiteral("did not prove the station secret")))
        << slave.said().toStdString() << stranger.said().toStdString();
    EXPECT_EQ(stranger.answerTo(QStringLiteral("rogue"), QStringLiteral("rogue sent to")), QStringLiteral("0"))
        << "a station that proved no secret is no connection to send on";
    slave.send("report");
    ASSERT_TRUE(slave.waitFor(QStringLiteral("setting RT_EnRender"))) << slave.said().toStdString();
    EXPECT_TRUE(slave.said().contains(QStringLiteral("setting Volume 40")));
    EXPECT_TRUE(slave.said().contains(QStringLiteral("setting RT_Locked true"))) << slave.said().toStdString();
    EXPECT_TRUE(slave.said().contains(QStringLiteral("setting RT_EnRender true"))) << slave.said().toStdString();
    EXPECT_EQ(slave.answerTo(QStringLiteral("controller"), QStringLiteral("controller")),
              QStringLiteral("127.0.0.1:master"))
        << "the slave is controlled by its master only";
}

TEST(LoopbackStations, AMessageSentToListedStationsRunsThereOncePerListing)
{
    // A backup, and a display end, whose key is its address alone.
    for (const int role : {4, 16}) {
        SCOPED_TRACE(role);
        NetworkTest::CoreStationPair pair(QStringLiteral("LoopbackStations.DISABLED_StationProcess"), role,
                                          CommandsTest::StationProcesses::masterRole);
        ASSERT_TRUE(pair.joined()) << pair.all().toStdString();

        pair.master.send("tell stations");
        ASSERT_TRUE(pair.master.waitFor(QStringLiteral("told 2"))) << pair.all().toStdString();
        const QString message = QStringLiteral("message %1 bShow 1").arg(TellingMessage);
        QElapsedTimer waited;
        waited.start();
        while (pair.slave.count(message) < 2 && waited.elapsed() < 30000)
            pair.slave.waitFor(QStringLiteral("(a line no station says)"), 100);
        ASSERT_GE(pair.slave.count(message), 2) << pair.all().toStdString();
        // The reply is not awaited, but the round trip of a later line shows
        // nothing more was on its way.
        EXPECT_EQ(pair.slave.answerTo(QStringLiteral("controller"), QStringLiteral("controller")),
                  QStringLiteral("127.0.0.1:master"));
        EXPECT_EQ(pair.slave.count(message), 2) << pair.all().toStdString();
        EXPECT_EQ(pair.master.count(QStringLiteral("message ")), 0) << "the sender does not run it itself";
        EXPECT_EQ(pair.slave.count(QStringLiteral("sent ")), 0) << "a message is not relayed as a command";
    }
}

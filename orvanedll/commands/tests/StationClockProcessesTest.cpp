// The play clock across three station processes on 127.0.0.1 with one
// station secret, each with its own player core and its own station core
// (the master relating with its slaves on its own): after the master's
// clock request (11003) the slaves' play clocks agree with the master's
// within a millisecond once it has settled. A fourth process without the
// secret, calling itself the master, asks the same slave to follow its
// clock, to empty its media cache and to take its settings: none of it
// reaches the slave and nothing there changes. Each process tells its clock
// as the offset from the machine's monotonic clock, which every process on
// the machine shares.
#include "OvCommandsTestSupport.h"

#include "stage/OvVideoPlayerBinding.h"

#include "md5cache/OvMD5CacheManager.h"
#include "shell/OvSDNetwork.h"
#include "support/OvTestPaths.h"

#include "network/tests/OvLockStepCoreStation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QThread>

#include <chrono>
#include <cmath>
#include <thread>

using CommandsTest::say;
using CommandsTest::StationProcess;

namespace ClockStations {

const QString stationCase = QStringLiteral("StationClockProcesses.DISABLED_Station");
const QByteArray secret = "the show's station secret";

const QString masterKey = QStringLiteral("127.0.0.1:master");

OvDataPack packOf(const QVariantMap &values, const QString &name = QString())
{
    OvDataPack pack;
    if (!name.isEmpty())
        pack.setName(name);
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        pack.setValue(value.key(), value.value());
    return pack;
}

// Request `id` to that station through this station's network service.
bool asked(const QString &peer, int id, const OvDataPack &pack, int waitMs)
{
    return OvSDNetwork::shared()->sendRequest(peer, id, pack, false, waitMs).toBool();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The player clock less the machine's monotonic clock, in ms. The player
// clock counts whole ms, so the largest of many readings is the offset.
double clockOffset(IVideoPlayerCOM *player)
{
    double offset = -1e18;
    for (int sample = 0; sample < 200; ++sample) {
        int64_t clock = 0;
        player->GetClockTime(&clock);
        const double now =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        offset = std::max(offset, double(clock) - now);
        std::this_thread::sleep_for(std::chrono::microseconds(97));
    }
    return offset;
}

int runStation(IVideoPlayerCOM *player)
{
    OvConfiger *settings = OvConfiger::instance();
    const int role = qEnvironmentVariableIntValue("OV_STATION_ROLE");
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
    settings->setConfigValue(QStringLiteral("ClockMaster"), masterKey);
    settings->setConfigValue(QStringLiteral("Volume"), 30);
    // One converted file in this station's media cache, listed in its index.
    const QString cache = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/MediaCache");
    QDir().mkpath(cache);
    settings->setConfigValue(QStringLiteral("CachePath"), cache);
    const QString converted = cache + QStringLiteral("/converted.mp4");
    QFile file(converted);
    file.open(QIODevice::WriteOnly);
    file.write("converted");
    file.close();
    OvMD5CacheEntry entry;
    OvMD5CacheManager::instance()->updateEntry(converted, entry);
    const quint16 clockPort = quint16(qEnvironmentVariableIntValue("OV_CLOCK_PORT"));

    return NetworkTest::runCoreLockStepStation(
        [&](const QString &line) {
            if (line == QLatin1String("lead")) {
                player->SetSyncRole(0);
                player->SetClockRunMode(0, "127.0.0.1", clockPort);
                for (const QString &peer : OvSDNetwork::shared()->relatedConnectionNames(4 | 8 | 16)) {
                    const bool followed =
                        asked(peer, 11003, packOf({{QStringLiteral("mod"), 1}, {QStringLiteral("port"), clockPort}}), 8000);
                    say(QStringLiteral("follows %1 %2").arg(peer.section(QLatin1Char(':'), 1), yesNo(followed)));
                }
            } else if (line == QLatin1String("offset")) {
                say(QStringLiteral("offset %1").arg(clockOffset(player), 0, 'f', 3));
            } else if (line.startsWith(QLatin1String("intrude "))) {
                const QString target = QStringLiteral("127.0.0.1:") + line.mid(8);
                const QList<std::pair<int, OvDataPack>> asks{
                    {11003, packOf({{QStringLiteral("mod"), 1}, {QStringLiteral("port"), clockPort}})},
                    {11007, packOf({{QStringLiteral("clearType"), 1}})},
                    {11008, packOf({{QStringLiteral("Volume"), 90}, {QStringLiteral("mode"), 0}},
                                   QStringLiteral("SysSetting"))}};
                for (const auto &[id, pack] : asks)
                    say(QStringLiteral("asked %1 %2").arg(id).arg(yesNo(asked(target, id, pack, 5000))));
            } else if (line == QLatin1String("state")) {
                int32_t synced = 0;
                player->GetClockSynced(&synced);
                say(QStringLiteral("state volume=%1 cache=%2 synced=%3")
                        .arg(OvConfiger::instance()->getConfigInt(QStringLiteral("Volume")))
                        .arg(QFile::exists(converted))
                        .arg(synced));
            }
        });
}

// A port for this run's play clock that no socket holds now, as the system
// hands it out; a number made up from the process id could meet a port that
// another test of a parallel run had bound.
QString runClockPort()
{
    static const QString port = [] {
        QUdpSocket probe;
        probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
        return QString::number(probe.localPort());
    }();
    return port;
}

// The master and its two slaves, each on its own station core, with the
// run's clock port.
struct Group : NetworkTest::CoreGroup
{
    Group()
        : CoreGroup(stationCase, secret, {QStringLiteral("slave1"), QStringLiteral("slave2")},
                    [](const QString &) { return QMap<QString, QString>{{QStringLiteral("OV_CLOCK_PORT"), runClockPort()}}; })
    {
    }
    static double offsetOf(StationProcess &station)
    {
        const int before = station.count(QStringLiteral("offset "));
        station.send("offset");
        for (int turn = 0; turn < 200 && station.count(QStringLiteral("offset ")) == before; ++turn)
            station.waitFor(QStringLiteral("\u0001"), 50);
        const QString said = station.said();
        const int at = said.lastIndexOf(QStringLiteral("offset ")) + 7;
        return said.mid(at, said.indexOf('\n', at) - at).toDouble();
    }
};

} // namespace ClockStations

TEST(StationClockProcesses, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    auto *binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
    if (!binding->player()) {
        say(QStringLiteral("nocore ") + binding->missingPlayerReason());
        return;
    }
    OvVideoPlayerLoader::install(binding);
    EXPECT_EQ(ClockStations::runStation(binding->player()), 0);
}

TEST(StationClockProcesses, AfterTheMastersRequestTheSlavesClocksAgreeWithinAMillisecond)
{
    ClockStations::Group group;
    if (group.master->saidNoCore())
        GTEST_SKIP() << "no player core";
    ASSERT_TRUE(group.joined()) << group.all().toStdString();
    group.master->send("lead");
    for (const char *slave : {"slave1", "slave2"})
        ASSERT_TRUE(group.master->waitFor(QStringLiteral("follows %1 ").arg(QLatin1String(slave))))
            << group.all().toStdString();
    for (const char *slave : {"slave1", "slave2"})
        EXPECT_TRUE(group.master->said().contains(QStringLiteral("follows %1 true").arg(QLatin1String(slave))))
            << group.all().toStdString();
    // The follower's clock answers synchronised while it still settles
    // (up to about 2 ms apart); it agrees within a millisecond soon after.
    // Each check is the median of three readings, so that one reading
    // caught in a clock correction does not decide. On a machine busy with
    // other work the exchanges' time stamps are read late by either side
    // for as long as the load lasts, and the follower may stay over a
    // millisecond off until it passes: it is given up to 20 s.
    for (auto &slave : group.slaves) {
        std::vector<double> apart;
        QElapsedTimer settling;
        settling.start();
        do {
            apart.clear();
            for (int reading = 0; reading < 3; ++reading) {
                const double master = group.offsetOf(*group.master);
                apart.push_back(group.offsetOf(*slave) - master);
            }
            std::sort(apart.begin(), apart.end());
        } while (std::fabs(apart[1]) > 1.0 && settling.elapsed() < 20000);
        EXPECT_LE(std::fabs(apart[1]), 1.0) << "slave clock - master clock: " << apart[0] << ", " << apart[1] << ", "
                                            << apart[2] << " ms after " << settling.elapsed() << " ms\n"
                                            << group.all().toStdString();
    }
}

TEST(StationClockProcesses, AProcessWithoutTheSecretChangesNothingOnASlave)
{
    ClockStations::Group group;
    if (group.master->saidNoCore())
        GTEST_SKIP() << "no player core";
    ASSERT_TRUE(group.joined()) << group.all().toStdString();
    StationProcess &slave = *group.slaves.at(0);
    const double before = group.offsetOf(slave);
    slave.send("state");
    ASSERT_TRUE(slave.waitFor(QStringLiteral("state "))) << slave.said().toStdString();
    // Whether it follows its own master's clock by now is that master's
    // doing; the intruder changes none of it.
    const QString stateBefore = slave.valueAfter(QStringLiteral("state"));
    EXPECT_TRUE(stateBefore.startsWith(QStringLiteral("volume=30 cache=1 "))) << stateBefore.toStdString();
    // Without the secret, under the configured master's name, looking for
    // the slave at its discovery port.
    StationProcess intruder(ClockStations::stationCase, group.homes.filePath("intruder"), QStringLiteral("master"),
                            ClockStations::Group::masterRole, QByteArray(), 0,
                            {{QStringLiteral("OV_CLOCK_PORT"), ClockStations::runClockPort()},
                             {QStringLiteral("OV_STATION_TARGETS"), group.environment.slaves.at(0).value(
                                                                        QStringLiteral("OV_STATION_PORT"))}});
    ASSERT_NE(intruder.port(), 0) << intruder.said().toStdString();
    intruder.waitFor(QStringLiteral("(a line no station says)"), 3000);
    intruder.send("intrude slave1");
    ASSERT_TRUE(intruder.waitFor(QStringLiteral("asked 11008 "))) << intruder.said().toStdString();
    for (int id : {11003, 11007, 11008})
        EXPECT_TRUE(intruder.said().contains(QStringLiteral("asked %1 false").arg(id))) << intruder.said().toStdString();
    EXPECT_EQ(slave.answerTo(QStringLiteral("state"), QStringLiteral("state")), stateBefore);
    EXPECT_LE(std::fabs(group.offsetOf(slave) - before), 1.0) << "the clock follows no one new";
    // Under the master's key, the intruder got no connection of its own: no
    // request of its reached the slave (the master sends none of these).
    for (int id : {11007, 11008})
        EXPECT_FALSE(slave.said().contains(QStringLiteral("消息类型:%1").arg(id))) << slave.said().toStdString();
}

// Lock-step points across station processes on 127.0.0.1 with one station
// secret: a master and one or two slaves, each this test program started
// again as a station on the real station core. A command executed on the master runs on the slaves;
// its redo meets at a point whose value is each station's own clock, and
// every station goes on with the master's. When a slave dies inside the
// command, the others go on after the point's time-out and the master logs
// "Time out!".
#include "network/OvNetPointer.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "OvLockStepCoreStation.h"
#include "OvNetworkTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using CommandsTest::say;
using CommandsTest::StationProcess;

using namespace NetworkTest;

namespace {

constexpr int probeCommandType = 99231;
const QString stationCase = QStringLiteral("LockStepProcesses.DISABLED_Station");
constexpr int pointWaitMs = 5000;

// This station's value at a point: its name and its clock.
QVariant ownClock()
{
    return QStringLiteral("%1@%2").arg(qEnvironmentVariable("OV_STATION_NAME")).arg(QDateTime::currentMSecsSinceEpoch());
}

// The command under test: two points, each telling the agreed value. A
// station told to die does so between them, as a crashed peer would.
class ProbeCommand : public OvCMD::OvCommandBase
{
public:
    explicit ProbeCommand(const OvDataPack &pack) : OvCommandBase(pack) {}
    void redo() override
    {
        OvNetPointer point(QStringLiteral("?redo@Probe@LockStepProcesses@@UEAAXXZ"));
        QElapsedTimer waited;
        waited.start();
        const QVariant first = point.syncAndWait(pointWaitMs, __LINE__, ownClock);
        say(QStringLiteral("first %1 after %2 ms").arg(first.toString()).arg(waited.restart()));
        if (qEnvironmentVariableIsSet("OV_STATION_DIE"))
            std::raise(SIGKILL);
        const QVariant second = point.syncAndWait(pointWaitMs, __LINE__, ownClock);
        say(QStringLiteral("second %1 after %2 ms").arg(second.toString()).arg(waited.elapsed()));
    }
    void undo() override {}
    int type() const override { return probeCommandType; }
    OvCMD::RemoteCommandAttributes attributes() const override
    {
        return OvCMD::ForwardToGroupB | OvCMD::ForwardWhenSyncDisabled;
    }
};
const OvCMD::CommandRegistration<ProbeCommand> probeRegistration(probeCommandType);

int runStation()
{
    return runCoreLockStepStation([](const QString &line) {
        if (line == QLatin1String("run"))
            OvCMD::executeCommand(std::make_shared<ProbeCommand>(OvDataPack()));
    });
}

// The master and its slaves, each slave joined to the master; the slave
// named `dying` dies inside the command.
struct Group : CoreGroup
{
    explicit Group(int slaves, const QString &dying = {})
        : CoreGroup(stationCase, secret, numberedSlaves(slaves), [dying](const QString &name) {
              QMap<QString, QString> more;
              if (name == dying)
                  more.insert(QStringLiteral("OV_STATION_DIE"), QStringLiteral("1"));
              return more;
          })
    {
    }
};

} // namespace

TEST(LockStepProcesses, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(LockStepProcesses, EveryStationGoesOnWithTheMastersValue)
{
    for (int slaves : {1, 2}) {
        Group group(slaves);
        ASSERT_TRUE(group.joined()) << group.all().toStdString();
        group.master->send("run");
        ASSERT_TRUE(group.master->waitFor(QStringLiteral("second "))) << group.all().toStdString();
        const QString agreedFirst = group.master->valueAfter(QStringLiteral("first")).section(QLatin1Char(' '), 0, 0);
        const QString agreedSecond = group.master->valueAfter(QStringLiteral("second")).section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(agreedFirst.startsWith(QStringLiteral("master@"))) << agreedFirst.toStdString();
        EXPECT_TRUE(agreedSecond.startsWith(QStringLiteral("master@"))) << agreedSecond.toStdString();
        for (auto &slave : group.slaves) {
            ASSERT_TRUE(slave->waitFor(QStringLiteral("second "))) << group.all().toStdString();
            EXPECT_EQ(slave->valueAfter(QStringLiteral("first")).section(QLatin1Char(' '), 0, 0), agreedFirst)
                << slaves << " slaves\n" << group.all().toStdString();
            EXPECT_EQ(slave->valueAfter(QStringLiteral("second")).section(QLatin1Char(' '), 0, 0), agreedSecond)
                << slaves << " slaves\n" << group.all().toStdString();
            EXPECT_EQ(slave->count(QStringLiteral("Time out!")), 0) << group.all().toStdString();
        }
        EXPECT_EQ(group.master->count(QStringLiteral("Time out!")), 0) << group.all().toStdString();
    }
}

TEST(LockStepProcesses, WhenASlaveDiesTheOthersGoOnAfterTheTimeOut)
{
    Group group(2, QStringLiteral("slave2"));
    ASSERT_TRUE(group.joined()) << group.all().toStdString();
    group.master->send("run");
    ASSERT_TRUE(group.master->waitFor(QStringLiteral("second "), 60000)) << group.all().toStdString();
    ASSERT_TRUE(group.slaves.at(0)->waitFor(QStringLiteral("second "), 60000)) << group.all().toStdString();
    EXPECT_TRUE(group.master->said().contains(QStringLiteral("Time out!"))) << group.all().toStdString();
    EXPECT_FALSE(group.slaves.at(1)->said().contains(QStringLiteral("second "))) << "it died before";
    // Both points' values: the first agreed, the second each station's own.
    const QString masterSecond = group.master->valueAfter(QStringLiteral("second"));
    EXPECT_TRUE(masterSecond.startsWith(QStringLiteral("master@"))) << masterSecond.toStdString();
    // The master waits for the point's time-out, unless it saw the dead
    // slave's connection end first: a peer known gone holds no point.
    const int waited = masterSecond.section(QLatin1Char(' '), 2, 2).toInt();
    const QString masterSaid = group.master->said();
    const int left = masterSaid.indexOf(QStringLiteral("Peer connection ended"));
    const bool sawItLeaveFirst = left >= 0 && left < masterSaid.indexOf(QStringLiteral("second "));
    EXPECT_TRUE(waited >= pointWaitMs || sawItLeaveFirst)
        << "the master waited " << waited << " ms for the point's time-out of " << pointWaitMs << " ms\n"
        << group.all().toStdString();
    const QString slaveSecond = group.slaves.at(0)->valueAfter(QStringLiteral("second"));
    EXPECT_TRUE(slaveSecond.startsWith(QStringLiteral("slave1@"))) << "released with its own value: "
                                                                   << slaveSecond.toStdString();
}

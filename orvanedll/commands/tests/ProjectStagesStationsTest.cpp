// A project opened through the facade on the master, with a backup and a
// slave joined to it, each a station process of its own on 127.0.0.1 with
// one station secret, each on its own station core and each with a project
// open: the real stages are played (setting "RealAutoPlay" on) or paused
// (off) on the master and on the backup, and the slave's are left alone; a
// process without the secret is refused and gets nothing.
// "SyncCommandEnable" stays off on every station, as a show runs when it
// keeps its commands to itself.
#include "OvCommandsTestSupport.h"
#include "OvStationProcess.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"

#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"

#include "invoker/InvokerHelper.h"
#include "support/OvWaitUntil.h"

#include "network/tests/OvLockStepCoreStation.h"

#include "OvHostStageRegistry.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace ProjectStagesStations {

using CommandsTest::say;
using CommandsTest::StationProcess;
using CmdImpl::GlobalCtrl::RealStageGuid;

const QString stationCase = QStringLiteral("ProjectStagesStations.DISABLED_Station");
const QByteArray secret = "the stage stations' secret";
constexpr int masterRole = 2;
constexpr int backupRole = 4;
constexpr int slaveRole = 8;

// The station's project side and the stages it is asked to play or pause.
struct StationSide
{
    StationSide()
    {
        OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
            return OvCreateStage(&id, &name);
        }));
        OvStageManager::instance()->stage(RealStageGuid);
        stages.stages = QStringList{RealStageGuid};
    }
    ~StationSide()
    {
        if (manager.isProjectOpen())
            manager.closeProject();
        OvSetStageRegistry(nullptr);
    }
    // A saved, closed project in the folder.
    void make(const QString &folder)
    {
        const QString mainFile = QDir(folder).filePath(QStringLiteral("Project.y4"));
        manager.createProject(mainFile, QString());
        const bool saved = manager.saveProject();
        manager.closeProject();
        say(QStringLiteral("made %1 %2").arg(saved).arg(mainFile));
    }
    // "open <auto play 0|1> <main file>": the user's open, through the facade.
    void open(const QString &argument)
    {
        if (manager.isProjectOpen())
            manager.closeProject();
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealAutoPlay"), argument.section(' ', 0, 0) == "1");
        stages.calls.clear();
        OvUserOperations::shared()->openProject(argument.section(' ', 1));
        OvTest::turnEventsUntil([] { return false; }, 500);
        say(QStringLiteral("opened %1").arg(manager.isProjectOpen()));
    }

    CommandsTest::RecordingStages stages;
    OvProjectManager manager;
    OvProjectOperations operations{&manager};
    OvUserCallerImpl facade;
};

int runStation()
{
    InvokerHelper::initOnLoad();
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), qEnvironmentVariableIntValue("OV_STATION_ROLE"));
    for (const char *key : {"AutoBackup", "Unattended", "SyncCommandEnable"})
        settings->setConfigValue(QLatin1String(key), false);
    std::unique_ptr<StationSide> side;
    return NetworkTest::runCoreLockStepStation(
        [&side](const QString &line) {
            const QString argument = line.section(QLatin1Char(' '), 1);
            if (line.startsWith(QLatin1String("make ")))
                side->make(argument);
            else if (line.startsWith(QLatin1String("open ")))
                side->open(argument);
            else if (line == QLatin1String("calls"))
                say(QStringLiteral("calls [%1]").arg(side->stages.calls.join(QLatin1Char(' '))));
            else if (line == QLatin1String("clear"))
                side->stages.calls.clear();
        },
        [&side] { side = std::make_unique<StationSide>(); });
}

// The stage calls a station reports next.
QString stageCalls(StationProcess &station)
{
    const int before = station.count(QStringLiteral("calls ["));
    station.send(QStringLiteral("calls"));
    OvTest::turnEventsUntil([&] { return station.count(QStringLiteral("calls [")) > before; }, 20000);
    const QString text = station.said();
    const int at = text.lastIndexOf(QStringLiteral("calls ["));
    return at < 0 ? QString() : text.mid(at, text.indexOf('\n', at) - at);
}

// Asks until the station reports a call of `operation` on the real stage.
bool waitForCall(StationProcess &station, const QString &operation, int milliseconds = 20000)
{
    const QString wanted = operation + QLatin1Char('(') + RealStageGuid;
    return OvTest::turnEventsUntil([&] { return stageCalls(station).contains(wanted); }, milliseconds);
}

TEST(ProjectStagesStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(ProjectStagesStations, AnOpenedProjectPlaysOrPausesTheRealStagesOfTheMasterAndBackupButNotOfTheSlave)
{
    QTemporaryDir homes;
    // Every station on its own core, the master relating with its backup and
    // its slave on its own; the rogue looks for the master without the secret.
    NetworkTest::CoreGroupEnvironment group = NetworkTest::coreGroupEnvironment(
        QStringList{QStringLiteral("backup"), QStringLiteral("slave")});
    group.master.insert(QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("4:backup,8:slave"));
    StationProcess master(stationCase, homes.filePath(QStringLiteral("master")), QStringLiteral("master"), masterRole,
                          secret, 0, group.master);
    const quint16 port = master.port();
    ASSERT_NE(port, 0) << master.said().toStdString();
    StationProcess backup(stationCase, homes.filePath(QStringLiteral("backup")), QStringLiteral("backup"), backupRole,
                          secret, port, group.slaves.at(0));
    StationProcess slave(stationCase, homes.filePath(QStringLiteral("slave")), QStringLiteral("slave"), slaveRole,
                         secret, port, group.slaves.at(1));
    StationProcess rogue(stationCase, homes.filePath(QStringLiteral("rogue")), QStringLiteral("rogue"), backupRole,
                         "another show's secret", port, {{QStringLiteral("OV_STATION_JOIN_MS"), QStringLiteral("5000")}});
    ASSERT_TRUE(backup.waitFor(QStringLiteral("joined"))) << backup.said().toStdString();
    ASSERT_TRUE(slave.waitFor(QStringLiteral("joined"))) << slave.said().toStdString();
    ASSERT_TRUE(rogue.waitFor(QStringLiteral("refused"))) << rogue.said().toStdString();
    master.send(QStringLiteral("peers"));
    ASSERT_TRUE(master.waitFor(QStringLiteral("peers 2"))) << master.said().toStdString();

    QTemporaryDir show;
    master.send(QStringLiteral("make %1").arg(show.path()));
    ASSERT_TRUE(master.waitFor(QStringLiteral("made 1 "))) << master.said().toStdString();
    const QString mainFile = master.valueAfter(QStringLiteral("made 1"));
    // A station takes the stage commands of a show only while it has a
    // project open: the backup and the slave open projects of their own
    // (their stages paused, as nothing plays there on its own).
    QTemporaryDir backupShow, slaveShow;
    for (const auto &[station, folder] : {std::make_pair(&backup, &backupShow), std::make_pair(&slave, &slaveShow)}) {
        station->send(QStringLiteral("make %1").arg(folder->path()));
        ASSERT_TRUE(station->waitFor(QStringLiteral("made 1 "))) << station->said().toStdString();
        station->send(QStringLiteral("open 0 %1").arg(station->valueAfter(QStringLiteral("made 1"))));
        ASSERT_TRUE(station->waitFor(QStringLiteral("opened 1"), 30000)) << station->said().right(3000).toStdString();
    }

    const struct
    {
        const char *autoPlay;
        const char *operation;
    } cases[] = {{"1", "play"}, {"0", "pause"}};
    int openings = 0;
    for (const auto &entry : cases) {
        const QString operation = QLatin1String(entry.operation);
        for (StationProcess *station : {&backup, &slave, &rogue})
            station->send(QStringLiteral("clear"));
        master.send(QStringLiteral("open %1 %2").arg(QLatin1String(entry.autoPlay), mainFile));
        ++openings;
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return master.count(QStringLiteral("opened 1")) == openings; },
                                            30000))
            << master.said().right(3000).toStdString();
        EXPECT_TRUE(waitForCall(master, operation)) << stageCalls(master).toStdString();
        EXPECT_TRUE(waitForCall(backup, operation)) << backup.said().right(3000).toStdString();
        // The slave and the rogue were sent to no later than the backup:
        // give a late delivery a moment to land before looking.
        OvTest::turnEventsUntil([] { return false; }, 500);
        const QString slaveCalls = stageCalls(slave);
        EXPECT_FALSE(slaveCalls.contains(RealStageGuid)) << operation.toStdString() << " " << slaveCalls.toStdString();
        EXPECT_FALSE(stageCalls(rogue).contains(RealStageGuid)) << "the process without the secret";
    }
}

} // namespace ProjectStagesStations

// Leaving black across two station processes on 127.0.0.1 with one station
// secret: the master's black end reaches the slave, both meet at point 227
// of "?redo@BlackScreenEnd@GlobalCtrl@CmdImpl@@UEAAXXZ" and resume their
// real stage at the master's frame time (each station's player clock
// differs); neither times out.
#include "OvClockedStations.h"
#include "OvCommandsTestSupport.h"

#include "../../network/tests/OvLockStepCoreStation.h"

#include "commands/GlobalCtrlBlackScreenEnd.h"
#include "commands/GlobalCtrlIds.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace BlackScreenEndStationsTest {

using CommandsTest::StationProcess;
using CmdImpl::GlobalCtrl::BlackScreenEnd;
using CmdImpl::GlobalCtrl::RealStageGuid;

const QString stationCase = QStringLiteral("BlackScreenEndStations.DISABLED_Station");

int runStation()
{
    OvConfiger *store = OvConfiger::instance();
    store->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    store->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    store->setConfigValue(QStringLiteral("RT_PlayProgQuitBlack"), true);
    CommandsTest::StationClock clock;
    CommandsTest::RecordingStages stages;
    stages.stages = QStringList{RealStageGuid};
    CommandsTest::PointTeller teller(QLatin1String(BlackScreenEnd::lockStepName));
    const int result = NetworkTest::runCoreLockStepStation([&stages](const QString &line) {
        if (line == QLatin1String("unblack"))
            OvCMD::executeCommand(std::make_shared<BlackScreenEnd>(false, 1500));
        else if (line == QLatin1String("calls"))
            CommandsTest::say(QStringLiteral("calls %1").arg(stages.calls.join(QLatin1Char(' '))));
    });
    return result;
}

} // namespace BlackScreenEndStationsTest

TEST(BlackScreenEndStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(BlackScreenEndStationsTest::runStation(), 0);
}

TEST(BlackScreenEndStations, BothStationsResumeTheRealStageAtTheMastersFrameTime)
{
    using namespace BlackScreenEndStationsTest;
    QTemporaryDir homes;
    CommandsTest::ClockedPair stations(stationCase, homes.path(), QStringLiteral("700000"), QStringLiteral("900000"));
    ASSERT_TRUE(stations.joined());
    StationProcess &master = stations.master;
    StationProcess &slave = stations.slave;

    master.send("unblack");
    ASSERT_TRUE(master.waitFor(QStringLiteral("point 227 "))) << master.said().toStdString();
    ASSERT_TRUE(slave.waitFor(QStringLiteral("point 227 "))) << slave.said().toStdString();
    EXPECT_EQ(master.valueAfter(QStringLiteral("point 227")), QStringLiteral("700000")) << master.said().toStdString();
    EXPECT_EQ(slave.valueAfter(QStringLiteral("point 227")), QStringLiteral("700000")) << slave.said().toStdString();

    const QString resumed = QStringLiteral("play(%1,700000)").arg(RealStageGuid);
    // The stage resumes after the point, in the frame it names: asked
    // until it has, or for a minute.
    const auto resumedOn = [&resumed](StationProcess &station) {
        QElapsedTimer waited;
        waited.start();
        for (int asked = 1; waited.elapsed() < 60000; ++asked) {
            station.send("calls");
            while (station.count(QStringLiteral("calls ")) < asked && waited.elapsed() < 60000)
                station.waitFor(QStringLiteral("(a line no station says)"), 50);
            const QString text = station.said();
            const int last = text.lastIndexOf(QStringLiteral("calls "));
            if (last >= 0 && text.mid(last, text.indexOf(QLatin1Char('\n'), last) - last).contains(resumed))
                return true;
        }
        return false;
    };
    for (StationProcess *station : {&master, &slave}) {
        EXPECT_TRUE(resumedOn(*station)) << station->said().toStdString();
        EXPECT_EQ(station->count(QStringLiteral("Time out!")), 0) << station->said().toStdString();
    }
}

// A group seek across two station processes on 127.0.0.1 with one station
// secret: the master's group seek reaches the slave, and both pause, seek
// and resume the program their output stage shows at the same three
// moments, the master's (each station's player clock differs), meeting at
// every point of "?redo@GroupSeek@Program@CmdImpl@@UEAAXXZ" without a
// time-out; what played plays on at both.
#include "OvClockedStations.h"
#include "OvCommandsTestSupport.h"

#include "../../network/tests/OvLockStepCoreStation.h"

#include "commands/ProgramGroupSeek.h"

#include "OvHostProgramRegistry.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "safeobject/OvGuid.h"

#include <QTemporaryDir>
#include <QTimer>

namespace GroupSeekStationsTest {

using CommandsTest::StationProcess;

const QString stationCase = QStringLiteral("GroupSeekStations.DISABLED_Station");

struct Stages : OvStages
{
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
};

int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    CommandsTest::StationClock clock;
    Stages stages;
    OvStages::install(&stages);
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    OvStageItem real{OvStageItem::realOutputGuid, QStringLiteral("Real")};
    OvProgramItem *program =
        manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("out"), {createGuid()}));
    program->open(&real, true);
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.type = 0x1;
    auto file = std::make_shared<OvProgramFileItem>(record);
    file->setPlayState(OvProgramFileItem::Playing);
    program->getLayer(0)->addFile(file);
    program->setProgramPlaying(true);
    // The player core's report that the program has sought.
    QTimer reports;
    QObject::connect(&reports, &QTimer::timeout, [] {
        OvMsgEngine::instance()->sendMessage(OvProgramItem::MsgCoreState, int(OvProgramItem::CoreSeeked), true);
    });
    reports.start(20);
    CommandsTest::PointTeller teller(CmdImpl::Program::GroupSeek::pointName);
    const int result = NetworkTest::runCoreLockStepStation([program](const QString &line) {
        if (line == QLatin1String("seek")) {
            OvCMD::executeCommand(std::make_shared<CmdImpl::Program::GroupSeek>(true, 1500));
            CommandsTest::say(QStringLiteral("playing %1").arg(program->isProgramPlaying()));
        }
    });
    program->close();
    manager->setRegistry(nullptr);
    OvStages::install(nullptr);
    return result;
}

} // namespace GroupSeekStationsTest

TEST(GroupSeekStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(GroupSeekStationsTest::runStation(), 0);
}

TEST(GroupSeekStations, BothStationsPauseSeekAndResumeAtTheMastersMoments)
{
    using namespace GroupSeekStationsTest;
    QTemporaryDir homes;
    CommandsTest::ClockedPair stations(stationCase, homes.path(), QStringLiteral("700000"), QStringLiteral("900000"));
    ASSERT_TRUE(stations.joined());
    StationProcess &master = stations.master;
    StationProcess &slave = stations.slave;

    master.send("seek");
    ASSERT_TRUE(master.waitFor(QStringLiteral("playing "))) << master.said().toStdString();
    ASSERT_TRUE(slave.waitFor(QStringLiteral("point 412 "))) << slave.said().toStdString();
    for (const char *progress : {"387", "396", "412"}) {
        const QString label = QStringLiteral("point %1").arg(QLatin1String(progress));
        EXPECT_EQ(master.valueAfter(label), QStringLiteral("700000")) << progress << "\n" << master.said().toStdString();
        EXPECT_EQ(slave.valueAfter(label), QStringLiteral("700000")) << progress << "\n" << slave.said().toStdString();
    }
    EXPECT_EQ(master.valueAfter(QStringLiteral("playing")), QStringLiteral("1"));
    EXPECT_EQ(master.count(QStringLiteral("Time out!")), 0) << master.said().toStdString();
    EXPECT_EQ(slave.count(QStringLiteral("Time out!")), 0) << slave.said().toStdString();
}

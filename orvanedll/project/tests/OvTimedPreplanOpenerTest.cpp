// A fired timed task reaches the facade: the library's pre-plan of that GUID
// opens on the stage of the station's mode, and an unknown GUID opens nothing.
#include "project/OvScheduledManager.h"
#include "project/OvTimedPreplanOpener.h"

#include "commands/OvContentArgReader.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvStageItem.h"
#include "shell/OvUserOperations.h"
#include "support/OvListedStages.h"
#include "support/OvOpeningFacade.h"
#include "stage/OvStageManager.h"
#include "media/OvVideoPlayerLoader.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString newGuid()
{
    return QUuid::createUuid().toString();
}

// A pre-plans library holding one pre-plan; its GUID, empty when it failed.
QString addPrePlan(OvMediaLibraryManager &library)
{
    auto *cues = new OvMediaGroup(newGuid(), QStringLiteral("预案"), 8);
    library.root()->addChild(cues, -1, false);
    const QString guid = newGuid();
    const bool added = library.addItem(
        cues, std::make_shared<OvPrePlanMediaItem>(guid, OvDataPack(), QStringLiteral("P"), cues, 0));
    return added ? guid : QString();
}

// The player's next common start time, fixed for the test.
class FixedClockLoader : public OvVideoPlayerLoader
{
public:
    qint64 queryRenderStat(quint16 count) override { return count == 2 ? 123456 : -1; }
};


} // namespace

TEST(TimedPreplanOpener, OpensTheFiredPreplanOnTheStageOfTheMode)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    OvMediaLibraryManager library;
    const QString guid = addPrePlan(library);
    ASSERT_FALSE(guid.isEmpty());
    OvOpeningFacade facade;
    OvTimedPreplanOpener opener;
    OvScheduledManager manager;
    const QDateTime at(QDate(2026, 12, 18), QTime(20, 0));
    manager.setClock([at] { return at; });
    st_TaskTimeStru task;
    task.name = QStringLiteral("P");
    task.execTime = at;
    task.resourceId = guid;
    st_ScheduledTaskStru row;
    row.setSchedule(task);
    manager.addTask(row);

    for (bool real : {true, false}) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), real);
        manager.checkProjects();
        EXPECT_TRUE(facade.calls.isEmpty()) << "posted, not sent";
        QCoreApplication::sendPostedEvents(&opener);
        const QString stage = real ? OvStageItem::realOutputGuid : OvStageItem::preeditGuid;
        EXPECT_EQ(facade.calls, QStringList{QStringLiteral("%1 %2 2 0").arg(guid, stage)});
        facade.calls.clear();
        manager.setClock([at, real] { return at.addDays(real ? 1 : 2); });
    }
    EXPECT_FALSE(OvTimedPreplanOpener::openPreplan(newGuid()));
    EXPECT_TRUE(facade.calls.isEmpty());
}

TEST(TimedPreplanOpener, PlaysTheCurrentStageFromThePlayersNextStartOncePerFiring)
{
    OvMediaLibraryManager library;
    const QString guid = addPrePlan(library);
    ASSERT_FALSE(guid.isEmpty());
    OvOpeningFacade facade;
    OvTimedPreplanOpener opener;
    const QStringList &plays = facade.plays;
    FixedClockLoader clock;
    OvVideoPlayerLoader::install(&clock);

    // Without a current stage the pre-plan opens and nothing is played.
    EXPECT_TRUE(OvTimedPreplanOpener::openPreplan(guid));
    EXPECT_EQ(facade.calls.size(), 1);
    EXPECT_TRUE(plays.isEmpty());

    auto registry = QSharedPointer<OvListedStages>::create();
    OvStageItem stage(OvStageItem::realOutputGuid, QStringLiteral("Real"));
    registry->listed = {&stage};
    registry->current = &stage;
    OvStageManager::instance()->setImplementation(registry);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    EXPECT_TRUE(OvTimedPreplanOpener::openPreplan(guid));
    EXPECT_EQ(plays, QStringList{QStringLiteral("%1 123456").arg(OvStageItem::realOutputGuid)});
    // An unknown pre-plan plays nothing either.
    EXPECT_FALSE(OvTimedPreplanOpener::openPreplan(newGuid()));
    EXPECT_EQ(plays.size(), 1);

    OvStageManager::instance()->setImplementation({});
    OvVideoPlayerLoader::install(nullptr);
}

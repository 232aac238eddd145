// A fired timed task reaches the facade: the library's pre-plan of that GUID
// opens on the stage of the station's mode, and an unknown GUID opens nothing.
#include "project/OvScheduledManager.h"
#include "project/OvTimedPreplanOpener.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvStageItem.h"
#include "shell/OvUserOperations.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

class OpeningFacade : public OvUserOperations
{
public:
    OpeningFacade() { install(this); }
    ~OpeningFacade() override { install(nullptr); }
    void openPreplan(const QString &prePlan, const QString &stage, int fade, int stationFlag) override
    {
        calls << QStringLiteral("%1 %2 %3 %4").arg(prePlan, stage).arg(fade).arg(stationFlag);
    }
    QStringList calls;
};

QString newGuid()
{
    return QUuid::createUuid().toString();
}

} // namespace

TEST(TimedPreplanOpener, OpensTheFiredPreplanOnTheStageOfTheMode)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    OvMediaLibraryManager library;
    auto *cues = new OvMediaGroup(newGuid(), QStringLiteral("预案"), 8);
    library.root()->addChild(cues, -1, false);
    const QString guid = newGuid();
    ASSERT_TRUE(library.addItem(cues, std::make_shared<OvPrePlanMediaItem>(guid, OvDataPack(), QStringLiteral("P"),
                                                                           cues, 0)));
    OpeningFacade facade;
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

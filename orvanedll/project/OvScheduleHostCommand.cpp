#include "project/OvScheduleHostCommand.h"

#include "project/OvScheduledManager.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>

#include <functional>

namespace {

// Counts the firings the bus carries, beside the receiver that opens them.
class FiringCounter : public QObject
{
public:
    FiringCounter()
    {
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->subscribe(this, OvScheduledManager::firedMessage);
    }
    int fired = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == OvScheduledManager::firedMessage)
            ++fired;
        event->accept();
    }
};

struct Driven
{
    FiringCounter *counter = nullptr;
    QString prePlan;
    QTime taskTime;
};

Driven &driven()
{
    static Driven state;
    if (!state.counter)
        state.counter = new FiringCounter;
    return state;
}

bool realStagePlays()
{
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    for (OvProgramItem *program : real ? real->programsInStage() : QList<OvProgramItem *>())
        for (OvProgramFileItem *file : program->getAllFiles())
            if (file->playState() == OvProgramFileItem::Playing)
                return true;
    return false;
}

QString makePrePlan(const QString &which)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    const QList<OvMediaGroup *> groups = library ? library->allPrePlanGroups() : QList<OvMediaGroup *>();
    OvStageItem *stage = OvStageManager::instance()->stage(which == QLatin1String("pre") ? OvStageItem::preeditGuid
                                                                                         : OvStageItem::realOutputGuid);
    if (groups.isEmpty() || !stage)
        return QString();
    OvPrePlanMediaItem *made = OvPrePlanMediaItem::makeFromStage(stage, QStringLiteral("Timed"), groups.first(),
                                                                 PPDT_PrePlan, PPCT_PrePlan, 0, createGuid());
    driven().prePlan = made ? made->safeId() : QString();
    return driven().prePlan;
}

QString addTask(int secondsAhead)
{
    OvScheduledManager *manager = OvScheduledManager::instance();
    st_TaskTimeStru task;
    task.name = QStringLiteral("Timed");
    task.execTime = manager->now().addSecs(secondsAhead);
    task.resourceId = driven().prePlan;
    st_ScheduledTaskStru row;
    row.setSchedule(task);
    manager->onStart(Qt::Checked);
    manager->addTask(row);
    driven().taskTime = task.execTime.time();
    return task.execTime.time().toString(Qt::ISODate) + QStringLiteral(" checking=%1").arg(manager->isChecking());
}

QString await(int firings)
{
    OvScheduledManager *manager = OvScheduledManager::instance();
    Driven &state = driven();
    const auto late = [manager, &state] { return QDateTime(manager->now().date(), state.taskTime).msecsTo(manager->now()); };
    waitForHostState([&] { return (state.counter->fired >= firings && realStagePlays()) || late() > 20000; }, 60000);
    return QStringLiteral("fired=%1 late=%2").arg(state.counter->fired).arg(late());
}

QString runSchedule(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("clock")) {
        const QDateTime start = QDateTime::fromString(argument, Qt::ISODate);
        const qint64 shift = QDateTime::currentDateTime().msecsTo(start);
        OvScheduledManager::instance()->setClock([shift] { return QDateTime::currentDateTime().addMSecs(shift); });
        driven();
        return OvScheduledManager::instance()->now().toString(Qt::ISODate);
    }
    if (command == QLatin1String("preplan"))
        return makePrePlan(argument);
    if (command == QLatin1String("task"))
        return addTask(argument.toInt());
    if (command == QLatin1String("await"))
        return await(argument.toInt());
    if (command == QLatin1String("idle")) {
        turnHostEventsFor(argument.toInt());
        return QStringLiteral("fired=%1").arg(driven().counter->fired);
    }
    *known = false;
    return QString();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvScheduleHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize)
{
    bool known = false;
    const QString text = runSchedule(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}

// Timed tasks: their pack, when a task is due, what one check fires, when
// checking runs, and the bus events that change the list.
#include "shell/OvFileIniManager.h"
#include "project/OvProjectParts.h"
#include "project/OvScheduledManager.h"

#include "library/OvPrePlanMediaItem.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Records the GUIDs that bus message 1007 carries.
class FiredReceiver : public QObject
{
public:
    FiredReceiver() { OvMsgEngine::instance()->subscribe(this, OvScheduledManager::firedMessage); }
    ~FiredReceiver() override { OvMsgEngine::instance()->unsubscribe(this, OvScheduledManager::firedMessage); }
    QStringList fired;

protected:
    void customEvent(QEvent *event) override
    {
        auto *message = static_cast<OvStringDataEvent *>(event);
        EXPECT_EQ(message->data(), nullptr);
        fired << QString::fromLocal8Bit(message->text());
    }
};

st_TaskTimeStru schedule(const QString &name, const QTime &time)
{
    st_TaskTimeStru task;
    task.name = name;
    task.content = QStringLiteral("播放预案");
    task.execTime = QDateTime(QDate(2026, 1, 1), time);
    task.resourceId = QStringLiteral("{guid-") + name + QLatin1Char('}');
    return task;
}

st_ScheduledTaskStru row(const st_TaskTimeStru &task)
{
    st_ScheduledTaskStru made;
    made.setSchedule(task);
    return made;
}

class ScheduledManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
        OvFileIniManager::setValue(QStringLiteral("autoStart"), 0);
        manager.setClock([this] { return clock; });
    }
    // One check at `at`, with the posted message delivered.
    QStringList checkAt(const QDateTime &at)
    {
        clock = at;
        manager.checkProjects();
        QCoreApplication::sendPostedEvents(&receiver);
        QStringList fired = receiver.fired;
        receiver.fired.clear();
        return fired;
    }

    QDateTime clock{QDate(2026, 12, 18), QTime(10, 0)};
    OvScheduledManager manager;
    FiredReceiver receiver;
};

} // namespace

TEST(ScheduledTaskPack, WritesEveryValueInItsTextForm)
{
    st_TaskTimeStru task = schedule(QStringLiteral("Show"), QTime(8, 30, 5));
    task.dateLimited = true;
    task.startDate = QDate(2026, 3, 1);
    task.endDate = QDate(2026, 3, 31);
    task.weekLimited = true;
    task.weekdays = {true, false, true, false, true, false, false};
    const st_ScheduledTaskStru made = row(task);
    EXPECT_EQ(made.timeText, QStringLiteral("08:30:05"));
    EXPECT_EQ(made.startText, QStringLiteral("2026-03-01"));
    EXPECT_EQ(made.weekText, QStringLiteral("星期一 星期三 星期五 "));

    const OvDataPack pack = made.toPack();
    EXPECT_EQ(pack.name(), QStringLiteral("task"));
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys << key; });
    EXPECT_EQ(keys, (QStringList{"name", "content", "exectime", "startDate", "endDate", "resourceid",
                                 "bHaveDateLimite", "bHaveWeekLimite", "week"}));
    EXPECT_EQ(pack.valueText(QStringLiteral("week")), QStringLiteral("0 2 4"));
    EXPECT_EQ(pack.valueText(QStringLiteral("exectime")), task.execTime.toString(Qt::TextDate));
    EXPECT_EQ(pack.valueText(QStringLiteral("endDate")), QStringLiteral("2026-03-31"));

    const st_ScheduledTaskStru back = st_ScheduledTaskStru::fromPack(pack);
    EXPECT_EQ(back, made);
    EXPECT_EQ(back.weekText, made.weekText);
    EXPECT_EQ(back.resourceIdText, task.resourceId);
    EXPECT_TRUE(back.dateLimited && back.weekLimited);
}

TEST(ScheduledTaskPack, ReadsLooseWeekTextsAndMissingValues)
{
    const std::array<bool, 7> monWedFri{true, false, true, false, true, false, false};
    for (const char *text : {"0 2 4", "0  2   4", " 4 2 0 ", "0 2 9 4", "0 2 -1 4 x"})
        EXPECT_EQ(st_ScheduledTaskStru::weekdaysOf(QLatin1String(text)), monWedFri) << text;
    EXPECT_EQ(st_ScheduledTaskStru::weekDigits({}), QString());

    OvDataPack broken;
    broken.setValue(QStringLiteral("exectime"), QStringLiteral("not a time"));
    const st_ScheduledTaskStru task = st_ScheduledTaskStru::fromPack(broken);
    EXPECT_TRUE(task.timeText.isEmpty());
    EXPECT_TRUE(task.nameText.isEmpty());
    EXPECT_FALSE(task.dateLimited || task.weekLimited);
    EXPECT_FALSE(OvScheduledManager::isDue(task.schedule, QDateTime::currentDateTime()));
}

TEST(ScheduledTaskDue, FollowsTimeDateAndWeekday)
{
    // 2026-12-18 is a Friday.
    const QDate friday(2026, 12, 18);
    st_TaskTimeStru plain = schedule(QStringLiteral("A"), QTime(12, 0, 0));
    st_TaskTimeStru late = schedule(QStringLiteral("L"), QTime(23, 59, 58));
    st_TaskTimeStru dated = plain;
    dated.dateLimited = true;
    dated.startDate = friday.addDays(-1);
    dated.endDate = friday;
    st_TaskTimeStru reversed = dated;
    reversed.startDate = friday.addDays(1);
    reversed.endDate = friday.addDays(-1);
    st_TaskTimeStru fridays = plain;
    fridays.weekLimited = true;
    fridays.weekdays[4] = true;
    st_TaskTimeStru noDay = plain;
    noDay.weekLimited = true;
    struct Case { const char *what; st_TaskTimeStru task; QDateTime now; bool due; };
    const Case cases[] = {
        {"exact", plain, QDateTime(friday, QTime(12, 0, 0)), true},
        {"4 s before", plain, QDateTime(friday, QTime(11, 59, 56)), true},
        {"4 s after", plain, QDateTime(friday, QTime(12, 0, 4)), true},
        {"5 s after", plain, QDateTime(friday, QTime(12, 0, 5)), false},
        {"5 s before", plain, QDateTime(friday, QTime(11, 59, 55)), false},
        {"no wrap at midnight", late, QDateTime(friday, QTime(0, 0, 1)), false},
        {"last day of range", dated, QDateTime(friday, QTime(12, 0)), true},
        {"after the range", dated, QDateTime(friday.addDays(1), QTime(12, 0)), false},
        {"before the range", dated, QDateTime(friday.addDays(-2), QTime(12, 0)), false},
        {"start after end", reversed, QDateTime(friday, QTime(12, 0)), false},
        {"marked weekday", fridays, QDateTime(friday, QTime(12, 0)), true},
        {"other weekday", fridays, QDateTime(friday.addDays(1), QTime(12, 0)), false},
        {"no weekday marked", noDay, QDateTime(friday, QTime(12, 0)), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvScheduledManager::isDue(c.task, c.now), c.due) << c.what;
}

TEST_F(ScheduledManagerTest, OnlyTheLaterOfTwoDueTasksFiresOncePerDate)
{
    manager.addTask(row(schedule(QStringLiteral("first"), QTime(12, 0, 0))));
    manager.addTask(row(schedule(QStringLiteral("second"), QTime(12, 0, 2))));
    const QDate day(2026, 12, 18);
    EXPECT_EQ(checkAt(QDateTime(day, QTime(11, 59, 50))), QStringList());
    EXPECT_EQ(checkAt(QDateTime(day, QTime(11, 59, 58))), QStringList{"{guid-second}"});
    // The next tick inside the same window fires nothing more.
    EXPECT_EQ(checkAt(QDateTime(day, QTime(12, 0, 3))), QStringList());
    // The next day, not before the set time, it fires again.
    EXPECT_EQ(checkAt(QDateTime(day.addDays(1), QTime(11, 0, 0))), QStringList());
    EXPECT_EQ(checkAt(QDateTime(day.addDays(1), QTime(12, 0, 1))), QStringList{"{guid-second}"});
    EXPECT_EQ(checkAt(QDateTime(day.addDays(1), QTime(12, 0, 5))), QStringList());
}

TEST_F(ScheduledManagerTest, ATaskFiresAgainAfterAnotherOnTheSameDay)
{
    // Distinct tasks fire on their own; the same task only once that date.
    manager.addTask(row(schedule(QStringLiteral("a"), QTime(9, 0))));
    manager.addTask(row(schedule(QStringLiteral("b"), QTime(10, 0))));
    const QDate day(2026, 12, 18);
    EXPECT_EQ(checkAt(QDateTime(day, QTime(9, 0, 1))), QStringList{"{guid-a}"});
    EXPECT_EQ(checkAt(QDateTime(day, QTime(10, 0, 1))), QStringList{"{guid-b}"});
    EXPECT_EQ(checkAt(QDateTime(day, QTime(9, 0, 2))), QStringList());
}

TEST_F(ScheduledManagerTest, ChecksOnlyOnAnEnabledMasterWithTasks)
{
    const st_ScheduledTaskStru task = row(schedule(QStringLiteral("t"), QTime(9, 0)));
    manager.onStart(Qt::Checked);
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("autoStart")).toInt(), 1);
    EXPECT_FALSE(manager.isChecking()) << "an empty list";
    manager.addTask(task);
    EXPECT_TRUE(manager.isChecking());
    manager.onStart(Qt::PartiallyChecked);
    EXPECT_TRUE(manager.isChecking());
    manager.onStart(Qt::Unchecked);
    EXPECT_FALSE(manager.isChecking());
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("autoStart")).toInt(), 0);
    EXPECT_EQ(manager.taskList().size(), 1u);

    for (int role : {3, 4, 1}) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
        manager.onStart(Qt::Checked);
        EXPECT_FALSE(manager.isChecking()) << role;
        manager.onStart(Qt::Unchecked);
    }
}

TEST_F(ScheduledManagerTest, PackRoundTripSetsTheSwitchAndStartsChecking)
{
    manager.addTask(row(schedule(QStringLiteral("x"), QTime(7, 0))));
    manager.onStart(Qt::Checked);
    const OvDataPack pack = manager.toPack();
    EXPECT_EQ(pack.name(), QStringLiteral("ScheduledTasks"));
    EXPECT_TRUE(pack.value(QStringLiteral("bEnable")).toBool());
    ASSERT_EQ(pack.childCount(), 1);

    OvScheduledManager other;
    other.fromPack(pack);
    ASSERT_EQ(other.taskList().size(), 1u);
    EXPECT_EQ(other.taskList()[0], manager.taskList()[0]);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_TRUE(other.isChecking());

    OvDataPack off = pack.clone();
    off.setValue(QStringLiteral("bEnable"), false);
    other.fromPack(off);
    EXPECT_FALSE(other.isChecking());
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("autoStart")).toInt(), 0);
}

TEST_F(ScheduledManagerTest, EditsOutsideTheListChangeNothing)
{
    const st_ScheduledTaskStru a = row(schedule(QStringLiteral("a"), QTime(1, 0)));
    const st_ScheduledTaskStru b = row(schedule(QStringLiteral("b"), QTime(2, 0)));
    manager.addTask(a);
    manager.replaceTask(b, 1);
    manager.replaceTask(b, -1);
    manager.removeTask(3);
    ASSERT_EQ(manager.taskList().size(), 1u);
    EXPECT_EQ(manager.taskList()[0], a);
    manager.replaceTask(b, 0);
    EXPECT_EQ(manager.taskList()[0], b);
    std::vector<st_ScheduledTaskStru> copy;
    manager.tasks(copy);
    EXPECT_EQ(copy.size(), 1u);
    manager.removeTask(0);
    EXPECT_TRUE(manager.taskList().empty());
}

TEST_F(ScheduledManagerTest, ClosingTheProjectEmptiesTheListAndStopsChecking)
{
    manager.onStart(Qt::Checked);
    manager.addTask(row(schedule(QStringLiteral("a"), QTime(1, 0))));
    ASSERT_TRUE(manager.isChecking());
    OvMsgEngine::instance()->sendSignal(1159, false);
    EXPECT_TRUE(manager.taskList().empty());
    EXPECT_FALSE(manager.isChecking());
}

TEST_F(ScheduledManagerTest, RenamingAPrePlanRenamesItsTasks)
{
    const QString guid = QUuid::createUuid().toString();
    OvPrePlanMediaItem preplan(guid, OvDataPack(), QStringLiteral("Old"), nullptr, 0);
    st_TaskTimeStru pointing = schedule(QStringLiteral("Old"), QTime(1, 0));
    pointing.resourceId = guid;
    manager.addTask(row(pointing));
    manager.addTask(row(schedule(QStringLiteral("Other"), QTime(2, 0))));
    preplan.setName(QStringLiteral("New"), true);
    EXPECT_EQ(manager.taskList()[0].nameText, QStringLiteral("New"));
    EXPECT_EQ(manager.taskList()[0].schedule.name, QStringLiteral("New"));
    EXPECT_EQ(manager.taskList()[1].nameText, QStringLiteral("Other"));
}

TEST_F(ScheduledManagerTest, TheProjectPartKeepsTasksThisStationDidNotTake)
{
    manager.installProjectPart();
    OvProjectParts &parts = OvProjectParts::shared();
    OvDataPack stored;
    stored.setName(QStringLiteral("ScheduledTasks"));
    stored.appendChild(row(schedule(QStringLiteral("kept"), QTime(3, 0))).toPack());
    // A station whose role does not take the tasks only keeps the child.
    parts.keep(QStringLiteral("ScheduledTasks"), stored);
    EXPECT_EQ(parts.pack(QStringLiteral("ScheduledTasks")).childCount(), 1);
    // One that takes them saves the manager's list.
    parts.load(QStringLiteral("ScheduledTasks"), stored, false);
    ASSERT_EQ(manager.taskList().size(), 1u);
    manager.addTask(row(schedule(QStringLiteral("new"), QTime(4, 0))));
    EXPECT_EQ(parts.pack(QStringLiteral("ScheduledTasks")).childCount(), 2);
    parts.keep(QStringLiteral("ScheduledTasks"), OvDataPack());
}

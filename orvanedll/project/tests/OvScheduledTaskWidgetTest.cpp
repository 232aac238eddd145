// The timed-task dialogs: the table's columns and texts, the edit dialog's
// schedule, and the list dialog's buttons changing table and manager at once
// with message 1008, through the frames the operator sees.
#include "project/OvAddTaskItemWidget.h"
#include "project/OvScheduledManager.h"
#include "project/OvScheduledTaskWidget.h"
#include "project/OvTaskItemModel.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

class ChangeCounter : public QObject
{
public:
    ChangeCounter() { OvMsgEngine::instance()->subscribe(this, OvScheduledTaskWidget::listChangedMessage); }
    int count = 0;

protected:
    void customEvent(QEvent *) override { ++count; }
};

template <class T>
T *named(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QRadioButton *radio(QWidget *parent, const QString &text)
{
    for (QRadioButton *button : parent->findChildren<QRadioButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class TaskDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
        library.root()->addChild(cues, -1, false);
        for (const char *name : {"Morning", "Evening", "Morning"}) {
            const QString guid = QUuid::createUuid().toString();
            EXPECT_TRUE(library.addItem(cues, std::make_shared<OvPrePlanMediaItem>(guid, OvDataPack(),
                                                                                  QLatin1String(name), cues, 0)));
        }
        OvScheduledManager::instance()->clearTasks();
        // The box lists the pre-plans in the library's order.
        for (OvMediaItemBase *item : library.mediaItemsOfType(OvAddTaskItemWidget::preplanType)) {
            listed << item->name();
            listedGuids << item->record()->resourceid;
        }
        ASSERT_EQ(listed.size(), 3);
    }
    QString firstGuidNamed(const QString &name) const { return listedGuids[listed.indexOf(name)]; }
    void TearDown() override { OvScheduledManager::instance()->clearTasks(); }
    int changes()
    {
        QCoreApplication::sendPostedEvents(&counter);
        return counter.count;
    }

    OvMediaLibraryManager library;
    OvMediaGroup *cues = new OvMediaGroup(QUuid::createUuid().toString(), QStringLiteral("预案"), 8);
    QStringList listed;
    QStringList listedGuids;
    ChangeCounter counter;
};

} // namespace

TEST(TaskItemModel, ShowsSixCentredColumns)
{
    OvTaskItemModel model;
    st_TaskTimeStru plain;
    plain.content = QStringLiteral("播放预案");
    plain.name = QStringLiteral("Show");
    plain.execTime = QDateTime(QDate(2026, 1, 1), QTime(7, 5, 9));
    st_TaskTimeStru limited = plain;
    limited.dateLimited = limited.weekLimited = true;
    limited.startDate = QDate(2026, 2, 3);
    limited.endDate = QDate(2026, 3, 4);
    limited.weekdays[6] = true;
    for (const st_TaskTimeStru &schedule : {plain, limited}) {
        st_ScheduledTaskStru task;
        task.setSchedule(schedule);
        model.appendTask(task);
    }
    ASSERT_EQ(model.columnCount(), 6);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    QStringList headers;
    for (int column = 0; column < 6; ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"序号", "指定内容", "节目名称", "执行时间", "有效日期", "有效星期"}));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    const auto row = [&model](int r) {
        QStringList cells;
        for (int column = 0; column < 6; ++column)
            cells << model.data(model.index(r, column)).toString();
        return cells;
    };
    EXPECT_EQ(row(0), (QStringList{"1", "播放预案", "Show", "07:05:09", "无日期限制", "无星期限制"}));
    EXPECT_EQ(row(1), (QStringList{"2", "播放预案", "Show", "07:05:09", "2026-02-03", "星期日 "}));
    EXPECT_EQ(model.data(model.index(1, 4), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(model.data(model.index(1, 4), Qt::ToolTipRole).isValid());
    model.removeTask(0);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1"));
    model.replaceTask(st_ScheduledTaskStru(), 5);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(TaskDialogTest, EditDialogGivesTheScheduleOfItsFields)
{
    OvAddTaskItemWidget body;
    auto *box = named<QComboBox>(&body, "comboBox");
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(named<QLineEdit>(&body, "lineEdit")->text(), QStringLiteral("播放预案"));
    EXPECT_FALSE(named<QDateEdit>(&body, "dateEdit_start")->isEnabled());

    radio(&body, QStringLiteral("指定日期"))->click();
    EXPECT_TRUE(named<QDateEdit>(&body, "dateEdit_start")->isEnabled());
    EXPECT_FALSE(radio(&body, QStringLiteral("无日期限制"))->isChecked());
    radio(&body, QStringLiteral("指定星期"))->click();
    named<QDateEdit>(&body, "dateEdit_start")->setDate(QDate(2026, 5, 1));
    named<QDateEdit>(&body, "dateEdit_end")->setDate(QDate(2026, 5, 9));
    named<QTimeEdit>(&body, "timeEdit")->setTime(QTime(21, 30, 15));
    for (QCheckBox *day : body.findChildren<QCheckBox *>())
        day->setChecked(day->text() == QStringLiteral("星期二") || day->text() == QStringLiteral("星期日"));
    // Of two pre-plans named alike, the first in the library's order.
    box->setCurrentIndex(listed.lastIndexOf(QStringLiteral("Morning")));

    st_TaskTimeStru schedule;
    body.getParam(&schedule);
    EXPECT_EQ(schedule.name, QStringLiteral("Morning"));
    EXPECT_EQ(schedule.resourceId, firstGuidNamed(QStringLiteral("Morning")));
    EXPECT_EQ(schedule.execTime.time(), QTime(21, 30, 15));
    EXPECT_TRUE(schedule.dateLimited && schedule.weekLimited);
    EXPECT_EQ(schedule.startDate, QDate(2026, 5, 1));
    EXPECT_EQ(schedule.endDate, QDate(2026, 5, 9));
    EXPECT_EQ(st_ScheduledTaskStru::weekDigits(schedule.weekdays), QStringLiteral("1 6"));

    // Shown again, it reads back the same.
    OvAddTaskItemWidget again;
    again.setParam(&schedule);
    st_TaskTimeStru back;
    again.getParam(&back);
    EXPECT_EQ(back.resourceId, firstGuidNamed(QStringLiteral("Morning")));
    EXPECT_EQ(back.startDate, schedule.startDate);
    EXPECT_EQ(back.weekdays, schedule.weekdays);

    // A name no longer in the box leaves it on its first entry.
    st_TaskTimeStru gone = schedule;
    gone.name = QStringLiteral("Deleted");
    OvAddTaskItemWidget third;
    third.setParam(&gone);
    st_TaskTimeStru pointed;
    third.getParam(&pointed);
    EXPECT_EQ(pointed.resourceId, listedGuids[0]);
}

TEST_F(TaskDialogTest, ListButtonsChangeTableAndManagerAndAnnounceIt)
{
    OvScheduledTaskWidget list;
    OvScheduledManager *manager = OvScheduledManager::instance();
    OvDialogAutoAnswer answers;
    // Add: pick "Evening" at a set time and take Ok.
    answers.run([](QWidget *dialog) {
        auto *body = dialog->findChild<OvAddTaskItemWidget *>();
        named<QComboBox>(body, "comboBox")->setCurrentText(QStringLiteral("Evening"));
        named<QTimeEdit>(body, "timeEdit")->setTime(QTime(6, 0, 0));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    named<QPushButton>(&list, "pushButton_Add")->click();
    ASSERT_EQ(manager->taskList().size(), 1u);
    EXPECT_EQ(manager->taskList()[0].resourceIdText, firstGuidNamed(QStringLiteral("Evening")));
    EXPECT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(changes(), 1);

    // Edit and Delete without a current row do nothing.
    named<QPushButton>(&list, "pushButton_Edit")->click();
    named<QPushButton>(&list, "pushButton_Delete")->click();
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(answers.pending(), 0);

    // Cancel in the edit dialog changes nothing.
    list.table()->setCurrentIndex(list.model()->index(0, 0));
    answers.clickButton(QStringLiteral("取消"));
    named<QPushButton>(&list, "pushButton_Edit")->click();
    EXPECT_EQ(manager->taskList()[0].timeText, QStringLiteral("06:00:00"));
    EXPECT_EQ(changes(), 1);

    answers.run([](QWidget *dialog) {
        auto *body = dialog->findChild<OvAddTaskItemWidget *>();
        EXPECT_EQ(named<QComboBox>(body, "comboBox")->currentText(), QStringLiteral("Evening"));
        named<QTimeEdit>(body, "timeEdit")->setTime(QTime(6, 30, 0));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    named<QPushButton>(&list, "pushButton_Edit")->click();
    EXPECT_EQ(manager->taskList()[0].timeText, QStringLiteral("06:30:00"));
    EXPECT_EQ(list.model()->data(list.model()->index(0, 3)).toString(), QStringLiteral("06:30:00"));
    EXPECT_EQ(changes(), 2);

    // The table was reset by the edit: the row is chosen again.
    list.table()->setCurrentIndex(list.model()->index(0, 0));
    named<QPushButton>(&list, "pushButton_Delete")->click();
    EXPECT_TRUE(manager->taskList().empty());
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(changes(), 3);
    named<QPushButton>(&list, "pushButton_DeleteAll")->click();
    EXPECT_EQ(changes(), 4);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(TaskDialogTest, TheSwitchReachesTheManagerOnlyOnceConnected)
{
    OvScheduledTaskWidget list;
    QStringList states;
    QObject::connect(&list, &OvScheduledTaskWidget::onClickStart, [&states](int state) { states << QString::number(state); });
    named<QCheckBox>(&list, "checkBox")->click();
    named<QCheckBox>(&list, "checkBox")->click();
    EXPECT_EQ(states, (QStringList{"2", "0"}));
}

// On a station that is no master the switch does nothing, and the dialog
// says so; a master's dialog carries no such note.
TEST_F(TaskDialogTest, OnAStationThatIsNoMasterTheDialogSaysItsSwitchHasNoEffect)
{
    struct Case
    {
        int role;
        bool noted;
    };
    for (const Case c : {Case{2, false}, Case{0, true}, Case{4, true}, Case{8, true}}) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), c.role);
        OvScheduledTaskWidget list;
        const auto *note = list.findChild<QLabel *>(QStringLiteral("label_roleNote"));
        EXPECT_EQ(note != nullptr, c.noted) << "role " << c.role;
        if (note)
            EXPECT_TRUE(note->text().contains(QStringLiteral("主端"))) << "role " << c.role;
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
}

// Pictures of both bodies at their fixed sizes, with a limited and a plain
// task in the table, for a look (OV_SCREENSHOT_DIR keeps them).
TEST_F(TaskDialogTest, BodiesShowEveryColumnAndField)
{
    st_TaskTimeStru limited;
    limited.content = QStringLiteral("播放预案");
    limited.name = QStringLiteral("Evening");
    limited.execTime = QDateTime(QDate(2026, 1, 1), QTime(18, 0));
    limited.dateLimited = limited.weekLimited = true;
    limited.startDate = QDate(2026, 12, 1);
    limited.endDate = QDate(2026, 12, 31);
    limited.weekdays = {true, false, true, false, true, false, false};
    st_TaskTimeStru plain = limited;
    plain.dateLimited = plain.weekLimited = false;
    for (const st_TaskTimeStru &schedule : {limited, plain}) {
        st_ScheduledTaskStru task;
        task.setSchedule(schedule);
        OvScheduledManager::instance()->addTask(task);
    }
    OvScheduledTaskWidget list;
    list.resize(OvScheduledTaskWidget::bodyWidth, OvScheduledTaskWidget::bodyHeight);
    list.show();
    OvAddTaskItemWidget edit;
    edit.setParam(&limited);
    edit.resize(OvAddTaskItemWidget::bodyWidth, OvAddTaskItemWidget::bodyHeight);
    edit.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.model()->rowCount(), 2);
    // The frame gives each body at least what its fields need.
    for (OvDialogContentBase *body : {static_cast<OvDialogContentBase *>(&list), static_cast<OvDialogContentBase *>(&edit)}) {
        int width = 0;
        int height = 0;
        body->getFixedSize(width, height);
        EXPECT_GE(width, body->minimumSizeHint().width());
        EXPECT_GE(height, body->minimumSizeHint().height());
        body->resize(width, height);
    }
    // Every button's text fits its button.
    for (QPushButton *button : list.findChildren<QPushButton *>())
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text())) << button->objectName().toStdString();
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        list.grab().save(folder + QStringLiteral("/timed-task-list.png"));
        edit.grab().save(folder + QStringLiteral("/timed-task-edit.png"));
    }
}

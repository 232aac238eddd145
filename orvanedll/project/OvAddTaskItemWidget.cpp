#include "project/OvAddTaskItemWidget.h"

#include "project/st_ScheduledTaskStru.h"

#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

OvAddTaskItemWidget::OvAddTaskItemWidget(QWidget *parent) : OvDialogContentBase(parent)
{
    setStyleSheet(QStringLiteral("QCheckBox::indicator:disabled { color: #FF0000; background: #444444; }"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(buildTaskRows(), 0, 0, 1, 2);
    grid->addWidget(buildDateGroup(), 1, 0);
    grid->addWidget(buildWeekGroup(), 1, 1);

    connect(dateNoLimit, &QRadioButton::clicked, this, &OvAddTaskItemWidget::onDateNoLimiteRadioButtonClicked);
    connect(dateFixed, &QRadioButton::clicked, this, &OvAddTaskItemWidget::onDateFixedRadioButtonClicked);
    connect(weekNoLimit, &QRadioButton::clicked, this, &OvAddTaskItemWidget::onWeekNoLimiteRadioButtonClicked);
    connect(weekFixed, &QRadioButton::clicked, this, &OvAddTaskItemWidget::onWeekFixedRadioButtonClicked);

    dateNoLimit->setChecked(true);
    weekNoLimit->setChecked(true);
    setDateFieldsEnabled(false);
    setWeekdaysEnabled(false);
    fillPreplans();
}

QWidget *OvAddTaskItemWidget::buildTaskRows()
{
    auto *rows = new QWidget(this);
    auto *form = new QFormLayout(rows);
    form->setContentsMargins(0, 0, 0, 0);
    content = new QLineEdit(tr("播放预案"), rows);
    content->setObjectName(QStringLiteral("lineEdit"));
    preplans = new QComboBox(rows);
    preplans->setObjectName(QStringLiteral("comboBox"));
    time = new QTimeEdit(QTime::currentTime(), rows);
    time->setObjectName(QStringLiteral("timeEdit"));
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    form->addRow(tr("指令内容："), content);
    form->addRow(tr("预案名称："), preplans);
    form->addRow(tr("执行时间："), time);
    return rows;
}

QWidget *OvAddTaskItemWidget::buildDateGroup()
{
    auto *group = new QGroupBox(tr("有效日期"), this);
    auto *form = new QFormLayout(group);
    dateNoLimit = new QRadioButton(tr("无日期限制"), group);
    dateFixed = new QRadioButton(tr("指定日期"), group);
    const auto dateField = [group](const char *name) {
        auto *field = new QDateEdit(QDate::currentDate(), group);
        field->setObjectName(QLatin1String(name));
        field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return field;
    };
    startDate = dateField("dateEdit_start");
    endDate = dateField("dateEdit_end");
    form->addRow(dateNoLimit);
    form->addRow(dateFixed);
    form->addRow(tr("起始日期："), startDate);
    form->addRow(tr("终止日期："), endDate);
    return group;
}

QWidget *OvAddTaskItemWidget::buildWeekGroup()
{
    auto *group = new QGroupBox(tr("有效星期"), this);
    auto *grid = new QGridLayout(group);
    weekNoLimit = new QRadioButton(tr("无星期限制"), group);
    weekFixed = new QRadioButton(tr("指定星期"), group);
    const QString names[7] = {tr("星期一"), tr("星期二"), tr("星期三"), tr("星期四"),
                              tr("星期五"), tr("星期六"), tr("星期日")};
    for (int day = 0; day < 7; ++day)
        weekdays[day] = new QCheckBox(names[day], group);
    grid->addWidget(weekNoLimit, 0, 0);
    grid->addWidget(weekFixed, 1, 0);
    grid->addWidget(weekdays[3], 1, 1);
    for (int day = 0; day < 3; ++day) {
        grid->addWidget(weekdays[day], day + 2, 0);
        grid->addWidget(weekdays[day + 4], day + 2, 1);
    }
    return group;
}

void OvAddTaskItemWidget::fillPreplans()
{
    for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(preplanType))
        preplans->addItem(item->name());
    preplans->setCurrentIndex(preplans->count() > 0 ? 0 : -1);
}

void OvAddTaskItemWidget::getFixedSize(int &width, int &height)
{
    // Larger fonts or longer translations widen the body rather than cut it.
    const QSize least = minimumSizeHint();
    width = qMax(int(bodyWidth), least.width());
    height = qMax(int(bodyHeight), least.height());
}

void OvAddTaskItemWidget::setParam(void *param)
{
    if (!param)
        return;
    const auto &task = *static_cast<const st_TaskTimeStru *>(param);
    content->setText(task.content);
    preplans->setCurrentText(task.name);
    if (task.execTime.isValid())
        time->setTime(task.execTime.time());
    dateFixed->setChecked(task.dateLimited);
    dateNoLimit->setChecked(!task.dateLimited);
    setDateFieldsEnabled(task.dateLimited);
    if (task.dateLimited) {
        startDate->setDate(task.startDate);
        endDate->setDate(task.endDate);
    }
    if (task.weekLimited) {
        weekFixed->setChecked(true);
        weekNoLimit->setChecked(false);
        setWeekdaysEnabled(true);
        for (int day = 0; day < 7; ++day)
            weekdays[day]->setChecked(task.weekdays[day]);
    }
}

void OvAddTaskItemWidget::getParam(void *result)
{
    if (!result)
        return;
    auto &task = *static_cast<st_TaskTimeStru *>(result);
    task.content = content->text();
    task.name = preplans->currentText();
    task.execTime = QDateTime(QDate::currentDate(), time->time());
    if (dateFixed->isChecked()) {
        task.dateLimited = true;
        task.startDate = startDate->date();
        task.endDate = endDate->date();
    }
    if (weekFixed->isChecked()) {
        task.weekLimited = true;
        for (int day = 0; day < 7; ++day)
            task.weekdays[day] = weekdays[day]->isChecked();
    }
    // The first pre-plan of that name in the library's order.
    for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(preplanType)) {
        if (item->name() == task.name && item->record()) {
            task.resourceId = item->record()->resourceid;
            break;
        }
    }
}

void OvAddTaskItemWidget::onDateNoLimiteRadioButtonClicked(bool checked)
{
    if (!checked)
        return;
    dateFixed->setChecked(false);
    setDateFieldsEnabled(false);
}

void OvAddTaskItemWidget::onDateFixedRadioButtonClicked(bool checked)
{
    if (!checked)
        return;
    dateNoLimit->setChecked(false);
    setDateFieldsEnabled(true);
}

void OvAddTaskItemWidget::onWeekNoLimiteRadioButtonClicked(bool checked)
{
    if (!checked)
        return;
    weekFixed->setChecked(false);
    setWeekdaysEnabled(false);
}

void OvAddTaskItemWidget::onWeekFixedRadioButtonClicked(bool checked)
{
    if (!checked)
        return;
    weekNoLimit->setChecked(false);
    setWeekdaysEnabled(true);
}

void OvAddTaskItemWidget::setDateFieldsEnabled(bool enabled)
{
    startDate->setEnabled(enabled);
    endDate->setEnabled(enabled);
}

void OvAddTaskItemWidget::setWeekdaysEnabled(bool enabled)
{
    for (QCheckBox *box : weekdays)
        box->setEnabled(enabled);
}

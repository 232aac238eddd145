#include "project/OvScheduledTaskWidget.h"

#include "project/OvAddTaskItemWidget.h"
#include "shell/OvFileIniManager.h"
#include "project/OvScheduledManager.h"
#include "project/OvTaskItemModel.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvMsgEngine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char *const tableStyle =
    "QTableView { color: black; background: white; gridline-color: black; border: 1px groove grey;"
    " selection-color: white; selection-background-color: rgb(77, 77, 77); }"
    "QHeaderView { color: black; background: white; }"
    "QHeaderView::section { font: bold 10pt; color: black; background: white;"
    " border: 1px solid rgb(144, 144, 144); min-height: 29px; }";

// Runs the edit dialog over `schedule`; false when cancelled.
bool editSchedule(QWidget *parent, st_TaskTimeStru &schedule, bool fill)
{
    auto *body = new OvAddTaskItemWidget;
    OvFrameDialog dialog(QCoreApplication::translate("OvScheduledTaskWidget", "定时指令"), body,
                         OvFrameDialog::Ok | OvFrameDialog::Cancel, parent);
    if (fill)
        dialog.initDialog(&schedule);
    // Only Ok takes the schedule; closing the frame is a cancel.
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    dialog.getResult(&schedule);
    return true;
}

} // namespace

OvScheduledTaskWidget::OvScheduledTaskWidget(QWidget *parent) : OvDialogContentBase(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    view = new QTableView(this);
    view->setObjectName(QStringLiteral("tableView"));
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setTextElideMode(Qt::ElideMiddle);
    view->setStyleSheet(QLatin1String(tableStyle));
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->hide();
    column->addWidget(view);
    // The switch only takes effect on a master: elsewhere the dialog says
    // so instead of letting the tasks silently never fire.
    if (!OvScheduledManager::checksOnThisStation()) {
        auto *note = new QLabel(tr("本站不是主端，定时指令不会执行：只有主端按时播放预案。"), this);
        note->setObjectName(QStringLiteral("label_roleNote"));
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: #FF0000;"));
        column->addWidget(note);
    }
    column->addWidget(buildButtonRow());

    tasks = new OvTaskItemModel(view);
    view->setModel(tasks);

    if (OvFileIniManager::value(QStringLiteral("autoStart"), 0).toInt() != 0)
        startSwitch->setChecked(true);
    connect(startSwitch, &QCheckBox::stateChanged, this, &OvScheduledTaskWidget::onStart);

    std::vector<st_ScheduledTaskStru> list;
    OvScheduledManager::instance()->tasks(list);
    tasks->clearTasks();
    for (const st_ScheduledTaskStru &task : list)
        tasks->appendTask(task);
    view->setCurrentIndex(QModelIndex());
}

QWidget *OvScheduledTaskWidget::buildButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    startSwitch = new QCheckBox(tr("启动定时指令表"), row);
    startSwitch->setObjectName(QStringLiteral("checkBox"));
    layout->addWidget(startSwitch);
    layout->addStretch();
    const auto button = [this, row, layout](const char *name, const QString &text, void (OvScheduledTaskWidget::*slot)()) {
        auto *pushButton = new QPushButton(text, row);
        pushButton->setObjectName(QLatin1String(name));
        connect(pushButton, &QPushButton::clicked, this, slot);
        layout->addWidget(pushButton);
    };
    button("pushButton_Edit", tr("编辑"), &OvScheduledTaskWidget::onModify);
    button("pushButton_Add", tr("添加"), &OvScheduledTaskWidget::onAdd);
    button("pushButton_Delete", tr("删除"), &OvScheduledTaskWidget::onDelete);
    button("pushButton_DeleteAll", tr("删除所有"), &OvScheduledTaskWidget::onDeleteAll);
    button("pushButton_Exit", tr("退出"), &OvScheduledTaskWidget::onClose);
    return row;
}

void OvScheduledTaskWidget::openTimedTaskDialog()
{
    OvScheduledManager *manager = OvScheduledManager::instance();
    auto *body = new OvScheduledTaskWidget;
    OvFrameDialog dialog(tr("时间设定"), body, OvFrameDialog::NoButton, nullptr);
    connect(body, &OvScheduledTaskWidget::onClickStart, manager, &OvScheduledManager::onStart);
    dialog.exec();
}

void OvScheduledTaskWidget::registerTimedTaskMenuCommand()
{
    registerMenuCommand(menuCommand, &OvScheduledTaskWidget::openTimedTaskDialog);
}

void OvScheduledTaskWidget::getFixedSize(int &width, int &height)
{
    // Larger fonts or longer translations widen the body rather than cut it.
    const QSize least = minimumSizeHint();
    width = qMax(int(bodyWidth), least.width());
    height = qMax(int(bodyHeight), least.height());
}

void OvScheduledTaskWidget::onClose()
{
    emit onClickClose();
    done(1);
}

void OvScheduledTaskWidget::onStart(int state)
{
    emit onClickStart(state);
}

void OvScheduledTaskWidget::onAdd()
{
    st_TaskTimeStru schedule;
    if (!editSchedule(this, schedule, false))
        return;
    st_ScheduledTaskStru task;
    task.setSchedule(schedule);
    tasks->appendTask(task);
    OvScheduledManager::instance()->addTask(task);
    announceChange();
}

void OvScheduledTaskWidget::onModify()
{
    const int row = currentRow();
    if (row < 0)
        return;
    st_TaskTimeStru schedule = tasks->taskAt(row).schedule;
    if (!editSchedule(this, schedule, true))
        return;
    st_ScheduledTaskStru task;
    task.setSchedule(schedule);
    tasks->replaceTask(task, row);
    OvScheduledManager::instance()->replaceTask(task, row);
    announceChange();
}

void OvScheduledTaskWidget::onDelete()
{
    const int row = currentRow();
    if (row < 0)
        return;
    tasks->removeTask(row);
    OvScheduledManager::instance()->removeTask(row);
    announceChange();
}

void OvScheduledTaskWidget::onDeleteAll()
{
    tasks->clearTasks();
    OvScheduledManager::instance()->clearTasks();
    announceChange();
}

int OvScheduledTaskWidget::currentRow() const
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void OvScheduledTaskWidget::announceChange()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendPointer(listChangedMessage, static_cast<void *>(nullptr), true);
}

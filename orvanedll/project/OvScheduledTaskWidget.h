#pragma once
// The timed-task list dialog: the table of tasks, the switch that starts the
// schedule, and buttons to edit, add, delete, delete all and leave. Every
// change is made in the table and in the manager at once and announced by
// bus message 1008.
#include "dialogs/OvDialogContentBase.h"

class OvTaskItemModel;
class QCheckBox;
class QTableView;

class OvScheduledTaskWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int bodyWidth = 653;
    static constexpr int bodyHeight = 475;
    static constexpr int listChangedMessage = 1008;
    static constexpr int menuCommand = 268;

    explicit OvScheduledTaskWidget(QWidget *parent = nullptr);

    // The list dialog in its frame, modal; what menu command 268 runs.
    static void openTimedTaskDialog();
    static void registerTimedTaskMenuCommand();

    void getFixedSize(int &width, int &height) override;
    void onClose() override;

    QTableView *table() const { return view; }
    OvTaskItemModel *model() const { return tasks; }

Q_SIGNALS:
    void onClickClose();
    void onClickStart(int state);

public Q_SLOTS:
    void onStart(int state);
    void onAdd();
    void onModify();
    void onDelete();
    void onDeleteAll();

private:
    QWidget *buildButtonRow();
    int currentRow() const;
    static void announceChange();

    QTableView *view = nullptr;
    OvTaskItemModel *tasks = nullptr;
    QCheckBox *startSwitch = nullptr;
};

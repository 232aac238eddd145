#pragma once
// The timed-task table: one row per task, mirroring the manager's list row
// by row, in six centred columns.
#include "project/st_ScheduledTaskStru.h"

#include <QAbstractTableModel>

#include <vector>

class OvTaskItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int columns = 6;

    explicit OvTaskItemModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void appendTask(const st_ScheduledTaskStru &task);
    // A row outside the table changes nothing.
    void replaceTask(const st_ScheduledTaskStru &task, int row);
    void removeTask(int row);
    void clearTasks();
    st_ScheduledTaskStru taskAt(int row) const;

private:
    QString cellText(const st_ScheduledTaskStru &task, int row, int column) const;

    std::vector<st_ScheduledTaskStru> m_tasks;
};

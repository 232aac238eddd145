#include "project/OvTaskItemModel.h"

OvTaskItemModel::OvTaskItemModel(QObject *parent) : QAbstractTableModel(parent) {}

int OvTaskItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tasks.size());
}

int OvTaskItemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant OvTaskItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_tasks.size()) || index.column() >= columns)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::DisplayRole)
        return cellText(m_tasks[index.row()], index.row(), index.column());
    return QVariant();
}

QVariant OvTaskItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns)
        return QVariant();
    const QString headers[columns] = {tr("序号"), tr("指定内容"), tr("节目名称"),
                                      tr("执行时间"), tr("有效日期"), tr("有效星期")};
    return headers[section];
}

QString OvTaskItemModel::cellText(const st_ScheduledTaskStru &task, int row, int column) const
{
    switch (column) {
    case 0: return QString::number(row + 1);
    case 1: return task.contentText;
    case 2: return task.nameText;
    case 3: return task.timeText;
    case 4: return task.dateLimited ? task.startText : tr("无日期限制");
    default: return task.weekLimited ? task.weekText : tr("无星期限制");
    }
}

void OvTaskItemModel::appendTask(const st_ScheduledTaskStru &task)
{
    beginResetModel();
    m_tasks.push_back(task);
    endResetModel();
}

void OvTaskItemModel::replaceTask(const st_ScheduledTaskStru &task, int row)
{
    if (row < 0 || row >= int(m_tasks.size()))
        return;
    beginResetModel();
    m_tasks[row] = task;
    endResetModel();
}

void OvTaskItemModel::removeTask(int row)
{
    if (row < 0 || row >= int(m_tasks.size()))
        return;
    beginResetModel();
    m_tasks.erase(m_tasks.begin() + row);
    endResetModel();
}

void OvTaskItemModel::clearTasks()
{
    beginResetModel();
    m_tasks.clear();
    endResetModel();
}

st_ScheduledTaskStru OvTaskItemModel::taskAt(int row) const
{
    return row >= 0 && row < int(m_tasks.size()) ? m_tasks[row] : st_ScheduledTaskStru();
}

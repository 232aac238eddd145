#include "features/lottery/OvLotteryListModel.h"

QModelIndex OvLotteryListModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex OvLotteryListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int OvLotteryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int OvLotteryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

#pragma once
// Base of the prize-draw panels' flat models: rows of a fixed number of
// columns, plain indexes, no parents.
#include <QAbstractItemModel>

class OvLotteryListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    OvLotteryListModel(int columns, QObject *parent) : QAbstractItemModel(parent), m_columns(columns) {}

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    virtual int rows() const = 0;
    // The index names one of the rows.
    bool holds(const QModelIndex &index) const { return index.isValid() && index.row() >= 0 && index.row() < rows(); }

private:
    int m_columns;
};

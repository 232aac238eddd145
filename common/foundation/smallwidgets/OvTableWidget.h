#pragma once
// A table view that reports changes of the current cell and of the current
// row as signals.
#include <QTableView>

class OvTableWidget : public QTableView
{
    Q_OBJECT
public:
    explicit OvTableWidget(QWidget *parent = nullptr);

signals:
    void currentItemChanged(const QModelIndex &current, const QModelIndex &previous);
    void currentRowChanged(int currentRow, int previousRow);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

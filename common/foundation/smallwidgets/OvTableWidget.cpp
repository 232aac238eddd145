#include "smallwidgets/OvTableWidget.h"

OvTableWidget::OvTableWidget(QWidget *parent) : QTableView(parent) {}

void OvTableWidget::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    emit currentItemChanged(current, previous);
    if (current.row() != previous.row())
        emit currentRowChanged(current.row(), previous.row());
}

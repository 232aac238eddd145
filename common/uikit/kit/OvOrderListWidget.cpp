#include "kit/OvOrderListWidget.h"

#include "logging/OvLogging.h"

#include <QDropEvent>
#include <QMouseEvent>

namespace OvUILIB {

OvOrderListWidget::OvOrderListWidget(QWidget *parent) : QListWidget(parent)
{
    setDropIndicatorShown(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void OvOrderListWidget::mousePressEvent(QMouseEvent *event)
{
    QListWidgetItem *under = itemAt(event->pos());
    fromRow = under ? row(under) : -1;
    QListWidget::mousePressEvent(event);
}

void OvOrderListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    fromRow = -1;
    toRow = -1;
    QListView::mouseReleaseEvent(event);
}

int OvOrderListWidget::targetRow(int from, int to, DropIndicatorPosition position)
{
    switch (position) {
    case AboveItem:
        return to != 0 && from < to ? to - 1 : to;
    case BelowItem:
        return to < from ? to + 1 : to;
    default:
        return -1;  // on an item or on the empty viewport
    }
}

void OvOrderListWidget::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::MoveAction);
    QListWidgetItem *under = itemAt(event->pos());
    toRow = under ? row(under) : -1;
    if (toRow == -1 || fromRow == -1) {
        event->ignore();
        return;
    }
    const int target = targetRow(fromRow, toRow, dropIndicatorPosition());
    if (target < 0) {
        qCDebug(lcOrvane, "erorr: ignore drop opertion");
        event->ignore();
        return;
    }
    toRow = target;
    emit itemPosChanged(fromRow, toRow);
    fromRow = -1;
    toRow = -1;
    QListWidget::dropEvent(event);
}

}

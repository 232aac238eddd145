#include "ui/mainwindow/OvPlayListEditTreeWidget.h"

#include <QMouseEvent>

OvPlayListEditTreeWidget::OvPlayListEditTreeWidget(QWidget *parent) : QTreeWidget(parent) {}

bool OvPlayListEditTreeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint inView = viewport()->mapFromGlobal(press->globalPos());
        if (QTreeWidgetItem *row = itemAt(inView))
            setCurrentItem(row);
        return false;
    }
    return QAbstractItemView::eventFilter(watched, event);
}

#include "ui/programeditor/OvContainerList.h"

#include <QMouseEvent>

OvContainerList::OvContainerList(QWidget *parent) : QListWidget(parent)
{
    setDragEnabled(true);
}

QList<QListWidgetItem *> OvContainerList::takeRememberedSelection()
{
    QList<QListWidgetItem *> taken;
    taken.swap(m_rememberedSelection);
    return taken;
}

void OvContainerList::mouseMoveEvent(QMouseEvent *event)
{
    // Without a button nothing is dragged: the move ends here.
    if (event->buttons() == Qt::NoButton)
        return event->accept();
    m_rememberedSelection = selectedItems();
    // The plain widget handler ignores the move, so it reaches the page,
    // which starts the drag; the view's own drag never starts.
    QWidget::mouseMoveEvent(event);
}

void OvContainerList::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    // Ignored, so the press reaches the page, which keeps it for a drag.
    QWidget::mousePressEvent(event);
}

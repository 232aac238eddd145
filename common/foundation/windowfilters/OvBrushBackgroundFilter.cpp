#include "windowfilters/OvBrushBackgroundFilter.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

OvBrushBackgroundFilter::OvBrushBackgroundFilter(const QBrush &b, QObject *parent)
    : QObject(parent), brush(b)
{
}

bool OvBrushBackgroundFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        QPainter painter(static_cast<QWidget *>(watched));
        painter.setBrush(brush);
        const QRect view = painter.viewport();
        painter.fillRect(view, brush);
        painter.setPen(frameColour);
        painter.drawRect(view.adjusted(0, 0, -1, -1));
    }
    return QObject::eventFilter(watched, event);
}

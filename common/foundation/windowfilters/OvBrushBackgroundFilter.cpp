#include "windowfilters/OvBrushBackgroundFilter.h"

#include <QEvent>
#include <QPaintEvent>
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
        const QRect view = painter.viewport();
        // Only what the widget repaints; a patterned brush costs by the pixel.
        const QRect area = view & static_cast<QPaintEvent *>(event)->rect();
        if (stripeHeight > 0)
            fillStripes(painter, area);
        else
            painter.fillRect(area, brush);
        // The frame is a line, not a second fill of the whole brush.
        if (frameColour.alpha() != 0) {
            painter.setPen(frameColour);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(view.adjusted(0, 0, -1, -1));
        }
    }
    return QObject::eventFilter(watched, event);
}

void OvBrushBackgroundFilter::setRowStripes(int height, const QColor &even, const QColor &odd)
{
    const bool opaque = even.alpha() == 255 && odd.alpha() == 255;
    stripeHeight = height > 0 && opaque ? height : 0;
    stripeColours[0] = even;
    stripeColours[1] = odd;
}

void OvBrushBackgroundFilter::fillStripes(QPainter &painter, const QRect &area) const
{
    int row = area.top() >= 0 ? area.top() / stripeHeight : 0;
    for (int top = row * stripeHeight; top <= area.bottom(); top += stripeHeight, ++row)
        painter.fillRect(QRect(area.left(), top, area.width(), stripeHeight) & area, stripeColours[row % 2]);
}

#include "features/clock/OvCheckButton.h"

#include <QPainter>

OvCheckButton::OvCheckButton(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setMouseTracking(true);
}

QColor OvCheckButton::frameColour() const
{
    if (hovered)
        return hoverColour;
    return isChecked() ? checkedColour : QColor(Qt::black);
}

void OvCheckButton::mouseMoveEvent(QMouseEvent *)
{
    hovered = true;
    update();
}

void OvCheckButton::leaveEvent(QEvent *event)
{
    hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void OvCheckButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setPen(frameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

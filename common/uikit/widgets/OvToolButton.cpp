#include "widgets/OvToolButton.h"

#include <QPainter>

namespace OvUILIB {

OvToolButton::OvToolButton(QWidget *parent) : QPushButton(parent) {}

int OvToolButton::stateWord() const
{
    int state = 0;
    if (!isEnabled())
        state |= StateDisabled;
    if (isChecked())
        state |= StateChecked;
    if (hovered)
        state |= StateHovered;
    if (isDown())
        state |= StatePressed;
    if (hasFocus())
        state |= StateFocused;
    return state;
}

void OvToolButton::paintEvent(QPaintEvent *event)
{
    if (!painter) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    const int state = stateWord();
    if (backgroundPainter)
        backgroundPainter(p, state);
    painter(p, state);
}

void OvToolButton::enterEvent(QEvent *event)
{
    hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void OvToolButton::leaveEvent(QEvent *event)
{
    hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

}

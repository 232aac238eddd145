#include "ui/mainwindow/OvSlider.h"

#include <QMouseEvent>

#include <cmath>

OvSlider::OvSlider(QWidget *parent) : QSlider(parent)
{
    setPageStep(0);
}

int OvSlider::valueAt(int x, int width, int minimum, int maximum)
{
    if (width <= 0)
        return minimum;
    const double exact = minimum + double(x) / double(width) * double(maximum - minimum);
    const double whole = std::floor(exact);
    return int(exact - whole > 0.5 ? whole + 1 : whole);
}

void OvSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    setValue(valueAt(event->pos().x(), width(), minimum(), maximum()));
    emit sliderClicked();
}

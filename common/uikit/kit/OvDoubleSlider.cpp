#include "kit/OvDoubleSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace OvUILIB {

namespace {
bool differs(float a, float b, float threshold = 0.0001f)
{
    return std::fabs(a - b) > threshold;
}
}

OvDoubleSlider::OvDoubleSlider(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(30);
    setFocusPolicy(Qt::StrongFocus);
}

void OvDoubleSlider::setLabel(const QString &text)
{
    label = text;
    update();
}

void OvDoubleSlider::setMinValue(float value)
{
    if (!differs(value, lower))
        return;
    lower = value;
    emit minValueChanged(int(lower));
}

void OvDoubleSlider::setMaxValue(float value)
{
    if (!differs(value, upper))
        return;
    upper = value;
    emit maxValueChanged(int(upper));
}

void OvDoubleSlider::setRange(float min, float max)
{
    minimum = min;
    maximum = max;
    if (min > lower && differs(min, lower)) {
        lower = min;
        emit minValueChanged(int(lower));
    }
    if (max < upper && differs(max, upper)) {
        upper = max;
        emit maxValueChanged(int(upper));
    }
}

void OvDoubleSlider::mousePressEvent(QMouseEvent *event)
{
    if (lowerHandleRect.contains(event->pos()))
        activeHandle = 0;
    else if (upperHandleRect.contains(event->pos()))
        activeHandle = 1;
    else
        activeHandle = 2;
    if (!differs(lower, upper, 0.001f)) {
        if (!differs(lower, minimum, 0.001f))
            activeHandle = 1;  // the upper handle can leave the left end
        else if (!differs(lower, maximum, 0.001f))
            activeHandle = 0;
    }
    update();
}

void OvDoubleSlider::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && width() > 0 && maximum > minimum) {
        const float v = minimum + ((maximum - minimum) * event->pos().x()) / width();
        if (activeHandle == 0)
            setMinValue(std::min(upper, std::max(minimum, v)));
        else if (activeHandle == 1)
            setMaxValue(std::min(maximum, std::max(lower, v)));
    }
    update();
}

void OvDoubleSlider::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    activeHandle = 2;
    update();
}

void OvDoubleSlider::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Left) {
        if (activeHandle == 0)
            setMinValue(std::min(upper, std::max(minimum, lower - step)));
        else if (activeHandle == 1)
            setMaxValue(std::min(maximum, std::max(lower, upper - step)));
    } else if (event->key() == Qt::Key_Right) {
        if (activeHandle == 0)
            setMinValue(std::min(upper, std::max(minimum, lower + step)));
        else if (activeHandle == 1)
            setMaxValue(std::min(maximum, std::max(lower, upper + step)));
    }
    update();
}

void OvDoubleSlider::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"), 12);
    painter.setFont(font);
    const int w = width(), h = height();
    const QFontMetrics metrics(font);
    const int tw = metrics.horizontalAdvance(label), th = metrics.height();
    painter.drawText(QRect(w / 2 - tw / 2, 0, tw, th), label);
    if (maximum <= minimum)
        return;
    auto handleAt = [&](float value) {
        int g = int((value - minimum) * w / (maximum - minimum));
        if (g <= 4)
            g = 4;
        else if (g >= w - 8)
            g = w - 8;
        return g;
    };
    const int gl = handleAt(lower), gu = handleAt(upper);
    painter.fillRect(QRect(4, h / 2 - 3, w - 8, 6), QColor(QStringLiteral("#2a2a2b")));
    painter.fillRect(QRect(gl + 4, h / 2 - 3, gu - gl, 6), QColor(QStringLiteral("#2687fe")));
    lowerHandleRect = QRect(gl, h / 2 - 7, 14, 14);
    upperHandleRect = QRect(gu - 8, h / 2 - 7, 14, 14);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor handle(QStringLiteral("#8befdb"));
    painter.setPen(handle);
    painter.setBrush(handle);
    painter.drawRoundedRect(lowerHandleRect, 6, 6, Qt::AbsoluteSize);
    painter.drawRoundedRect(upperHandleRect, 6, 6, Qt::AbsoluteSize);
}

}

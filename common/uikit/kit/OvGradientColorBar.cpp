#include "kit/OvGradientColorBar.h"

#include <QLinearGradient>
#include <QPainter>

OvGradientColorBar::OvGradientColorBar(QWidget *parent) : QWidget(parent) {}

void OvGradientColorBar::setupLevelBar()
{
    mode = 2;
    barWidth = width();
    levelHeight = int(height() * 0.5);
    update();
}

void OvGradientColorBar::setLevel(float level)
{
    if (mode == 2)
        levelHeight = int(height() * qBound(0.0f, level, 1.0f));
    update();
}

void OvGradientColorBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void OvGradientColorBar::paintEvent(QPaintEvent *event)
{
    if (mode == 2) {
        QPainter painter(this);
        const int h = height();
        QLinearGradient gradient(0, h, 0, h - levelHeight);
        gradient.setColorAt(0, QColor(QStringLiteral("#1364c7")));
        gradient.setColorAt(1, QColor(QStringLiteral("#84e5db")));
        painter.setPen(Qt::transparent);
        painter.fillRect(QRect(0, h - levelHeight, width(), levelHeight), gradient);
    }
    QWidget::paintEvent(event);
}

#include "features/clickplay/OvDemandDataLayoutThumbFrame.h"

#include <QPainter>
#include <QPainterPath>

OvDemandDataLayoutThumbFrame::OvDemandDataLayoutThumbFrame(const QString &coverPath, QWidget *parent)
    : QFrame(parent), path(coverPath)
{
    setObjectName(QStringLiteral("OvDemandDataLayoutThumbFrame"));
    setFixedSize(54, 54);
}

void OvDemandDataLayoutThumbFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    if (image.isNull()) {
        painter.fillRect(area, QColor(path.isEmpty() ? "#2a2a2b" : "#b46764"));
    } else {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.drawImage(area, image);
    }
    if (selected) {
        QPainterPath ring;
        ring.addRect(area);
        ring.addRect(area.adjusted(4, 4, -4, -4));
        painter.fillPath(ring, QColor("#86aca6"));
    }
}

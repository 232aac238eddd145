#include "timeline/OvKeyPointMarker.h"

#include <QPainter>
#include <QPolygonF>

namespace {
constexpr int side = 11;

QImage diamond(const QColor &fill)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(fill);
    const double h = side / 2.0;
    painter.drawPolygon(QPolygonF({QPointF(h, 0.5), QPointF(side - 0.5, h), QPointF(h, side - 0.5), QPointF(0.5, h)}));
    return image;
}
} // namespace

const QImage &OvKeyPointMarker::blue()
{
    static const QImage image = diamond(QColor(38, 135, 254));
    return image;
}

const QImage &OvKeyPointMarker::yellow()
{
    static const QImage image = diamond(QColor(255, 212, 60));
    return image;
}

void OvKeyPointMarker::draw(QPainter &painter, const QPointF &centre, bool selected)
{
    const int w = blue().width();
    const QRectF square(centre.x() - w / 2.0, centre.y() - w / 2.0, w, w);
    painter.drawImage(square, selected ? yellow() : blue());
}

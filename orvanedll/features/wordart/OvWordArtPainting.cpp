#include "features/wordart/OvWordArtPainting.h"

#include <QPainter>

#include <QtMath>
#include <cmath>
#include <cstring>

// Qt Widgets' exponential blur.
void qt_blurImage(QPainter *painter, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                  int transposed);

namespace RovivizeRore {

void blurAlphaInto(QPainter *painter, QImage &image, double radius)
{
    qt_blurImage(painter, image, radius, false, true, 0);
}

// The picture moved by `offset` on a transparent picture of its size, what
// falls outside cut off: the rows are copied as they are, which is what a
// Source-mode draw gives, without the painter's per-pixel path.
static QImage shiftedCopy(const QImage &picture, const QPoint &offset)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage shifted(source.size(), QImage::Format_ARGB32_Premultiplied);
    shifted.setDevicePixelRatio(picture.devicePixelRatio());
    shifted.fill(0);
    const QRect kept = source.rect().translated(offset).intersected(source.rect());
    if (kept.isEmpty())
        return shifted;
    const int bytes = kept.width() * 4;
    for (int y = kept.top(); y <= kept.bottom(); ++y) {
        const uchar *from = source.constScanLine(y - offset.y()) + (kept.left() - offset.x()) * 4;
        std::memcpy(shifted.scanLine(y) + kept.left() * 4, from, size_t(bytes));
    }
    return shifted;
}

void drawDropShadow(QPainter *painter, const QImage &picture, const QPoint &offset, double radius,
                    const QColor &colour)
{
    if (picture.isNull())
        return;
    const QImage shifted = shiftedCopy(picture, offset);
    QImage blurred(picture.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(picture.devicePixelRatio());
    blurred.fill(0);
    {
        QPainter p(&blurred);
        QImage working = shifted;
        blurAlphaInto(&p, working, radius);
    }
    {
        QPainter p(&blurred);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(blurred.rect(), colour);
    }
    painter->drawImage(0, 0, blurred);
    painter->drawImage(0, 0, picture);
}

int gradientAngle(const QPointF &start, const QPointF &finalStop)
{
    const double dx = finalStop.x() - start.x();
    const double dy = finalStop.y() - start.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0)
        return 0;
    const int f = int(qRadiansToDegrees(std::asin(dy / length)) + 0.5);
    if (dx > 0)
        return dy >= 0 ? f : f + 360;
    return 180 - f;
}

QLinearGradient gradientForRect(const QRect &rect, const QGradientStops &stops, double angle)
{
    const double W = rect.width();
    const double H = rect.height();
    QPointF from, to;
    if (angle < 90 || (angle >= 180 && angle < 270)) {
        const double t = std::tan(qDegreesToRadians(angle));
        const double c = std::cos(qDegreesToRadians(angle));
        const double L = (t * H + W) * c * c;
        const QPointF p0 = rect.topLeft();
        const QPointF p1 = p0 + QPointF(int(L), int(L * t));
        from = angle < 90 ? p0 : p1;
        to = angle < 90 ? p1 : p0;
    } else {
        const double t = std::tan(qDegreesToRadians(angle - 90));
        const double c = std::cos(qDegreesToRadians(angle - 90));
        const double L = (t * W + H) * c * c;
        const QPointF q0 = QRectF(rect).topRight();
        const QPointF q1 = QPointF(rect.topLeft()) + QPointF(int(W - L * t), int(L));
        from = angle < 180 ? q0 : q1;
        to = angle < 180 ? q1 : q0;
    }
    QLinearGradient gradient(from, to);
    gradient.setStops(stops);
    return gradient;
}

} // namespace RovivizeRore

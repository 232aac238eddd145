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

namespace {

// Whether the row holds a pixel that is not transparent between the columns
// left and right (premultiplied: a transparent pixel is all zero).
bool rowHasContent(const QImage &picture, int y, int left, int right)
{
    const auto *pixels = reinterpret_cast<const quint32 *>(picture.constScanLine(y)) + left;
    const int count = right - left + 1;
    const auto *words = reinterpret_cast<const quint64 *>(pixels);
    quint64 any = 0;
    for (int i = 0; i < count / 2; ++i)
        any |= words[i];
    if (count % 2)
        any |= pixels[count - 1];
    return any != 0;
}

} // namespace

QRect contentRect(const QImage &picture, const QRect &within)
{
    const QRect area = within.isNull() ? picture.rect() : within.intersected(picture.rect());
    if (area.isEmpty())
        return QRect();
    int top = area.top();
    while (top <= area.bottom() && !rowHasContent(picture, top, area.left(), area.right()))
        ++top;
    if (top > area.bottom())
        return QRect();
    int bottom = area.bottom();
    while (!rowHasContent(picture, bottom, area.left(), area.right()))
        --bottom;
    int first = area.right() + 1;
    int last = area.left() - 1;
    for (int y = top; y <= bottom; ++y) {
        const auto *pixels = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = area.left(); x < first; ++x)
            if (pixels[x]) {
                first = x;
                break;
            }
        for (int x = area.right(); x > last; --x)
            if (pixels[x]) {
                last = x;
                break;
            }
    }
    return QRect(QPoint(first, top), QPoint(last, bottom));
}

int blurReach(double radius)
{
    return int(std::ceil(3 * radius)) + 4;
}

namespace {

// A picture of the size kept for the thread's next shadow, made anew only
// when the size changes (shadows of one engine have one size).
QImage &scratch(int slot, const QSize &size)
{
    thread_local QImage pictures[2];
    QImage &picture = pictures[slot];
    if (picture.size() != size || !picture.isDetached())
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return picture;
}

} // namespace

// Only the band the shadow can reach is blurred: the shape's rows (and,
// drawn over, its columns) moved by the offset, widened by how far the blur
// spreads. Outside it the blur of the whole picture would be below one step
// of alpha. The band starts on an even row and column, as the blur halves
// the picture in pairs.
void drawDropShadow(QPainter *painter, const QImage &picture, const QPoint &offset, double radius,
                    const QColor &colour)
{
    drawDropShadow(painter, picture, offset, radius, colour, picture.rect());
}

void drawDropShadow(QPainter *painter, const QImage &picture, const QPoint &offset, double radius,
                    const QColor &colour, const QRect &within)
{
    if (picture.isNull())
        return;
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect content = contentRect(source, within);
    if (content.isNull())
        return;
    const int top = content.top();
    const int bottom = content.bottom();
    const int reach = blurReach(radius);
    const int bandTop = qMax(0, top + offset.y() - reach) & ~1;
    const int bandBottom = qMin(source.height() - 1, bottom + offset.y() + reach);
    // Drawn over, the shadow's transparent columns change nothing either.
    const bool over = painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    const int bandLeft = over ? qMax(0, content.left() + offset.x() - reach) & ~1 : 0;
    const int bandRight = over ? qMin(source.width() - 1, content.right() + offset.x() + reach) : source.width() - 1;
    const QRect kept = source.rect().translated(offset).intersected(source.rect());
    const int copyLeft = qMax(kept.left(), bandLeft);
    const int copyRight = qMin(kept.right(), bandRight);
    if (bandBottom >= bandTop && copyRight >= copyLeft && !kept.isEmpty()) {
        const QSize bandSize(bandRight - bandLeft + 1, bandBottom - bandTop + 1);
        QImage &band = scratch(0, bandSize);
        band.fill(0);
        const size_t bytes = size_t(copyRight - copyLeft + 1) * 4;
        for (int y = qMax(kept.top(), bandTop); y <= qMin(kept.bottom(), bandBottom); ++y) {
            const uchar *from = source.constScanLine(y - offset.y()) + (copyLeft - offset.x()) * 4;
            std::memcpy(band.scanLine(y - bandTop) + (copyLeft - bandLeft) * 4, from, bytes);
        }
        QImage &blurred = scratch(1, bandSize);
        blurred.fill(0);
        {
            // The blur replaces the picture it is given with its half-size copy.
            QImage working = band;
            QPainter p(&blurred);
            blurAlphaInto(&p, working, radius);
        }
        {
            QPainter p(&blurred);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(blurred.rect(), colour);
        }
        blurred.setDevicePixelRatio(source.devicePixelRatio());
        painter->drawImage(QPointF(bandLeft, bandTop) / source.devicePixelRatio(), blurred);
        blurred.setDevicePixelRatio(1);
    }
    // Pixels without content add nothing when drawn over.
    if (painter->compositionMode() == QPainter::CompositionMode_SourceOver)
        painter->drawImage(QPointF(content.topLeft()) / source.devicePixelRatio(), source, content);
    else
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

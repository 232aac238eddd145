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

bool rowHasContent(const QImage &picture, int y)
{
    // Premultiplied: a transparent pixel is all zero.
    const auto *words = reinterpret_cast<const quint64 *>(picture.constScanLine(y));
    const int count = picture.width() / 2;
    quint64 any = 0;
    for (int i = 0; i < count; ++i)
        any |= words[i];
    if (picture.width() % 2)
        any |= reinterpret_cast<const quint32 *>(words)[picture.width() - 1];
    return any != 0;
}

} // namespace

bool contentRows(const QImage &picture, int *top, int *bottom)
{
    int y = 0;
    while (y < picture.height() && !rowHasContent(picture, y))
        ++y;
    if (y == picture.height())
        return false;
    *top = y;
    y = picture.height() - 1;
    while (!rowHasContent(picture, y))
        --y;
    *bottom = y;
    return true;
}

bool contentColumns(const QImage &picture, int top, int bottom, int *left, int *right)
{
    int first = picture.width();
    int last = -1;
    for (int y = qMax(0, top); y <= qMin(bottom, picture.height() - 1); ++y) {
        const auto *pixels = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = 0; x < first; ++x)
            if (pixels[x]) {
                first = x;
                break;
            }
        for (int x = picture.width() - 1; x > last; --x)
            if (pixels[x]) {
                last = x;
                break;
            }
    }
    if (last < 0)
        return false;
    *left = first;
    *right = last;
    return true;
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

// Only the band of rows the shadow can reach is blurred: the shape's rows
// moved by the offset, widened by how far the blur spreads. Outside it the
// blur of the whole picture would be below one step of alpha. The band
// starts on an even row, as the blur halves the picture in pairs of rows.
void drawDropShadow(QPainter *painter, const QImage &picture, const QPoint &offset, double radius,
                    const QColor &colour)
{
    if (picture.isNull())
        return;
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int top = 0, bottom = 0;
    if (!contentRows(source, &top, &bottom))
        return;
    const int reach = blurReach(radius);
    const int bandTop = qMax(0, top + offset.y() - reach) & ~1;
    const int bandBottom = qMin(source.height() - 1, bottom + offset.y() + reach);
    const QRect kept = source.rect().translated(offset).intersected(source.rect());
    if (bandBottom >= bandTop && !kept.isEmpty()) {
        const QSize bandSize(source.width(), bandBottom - bandTop + 1);
        QImage &band = scratch(0, bandSize);
        band.fill(0);
        const int bytes = kept.width() * 4;
        for (int y = qMax(kept.top(), bandTop); y <= qMin(kept.bottom(), bandBottom); ++y) {
            const uchar *from = source.constScanLine(y - offset.y()) + (kept.left() - offset.x()) * 4;
            std::memcpy(band.scanLine(y - bandTop) + kept.left() * 4, from, size_t(bytes));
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
        painter->drawImage(QPointF(0, bandTop / source.devicePixelRatio()), blurred);
        blurred.setDevicePixelRatio(1);
    }
    // Rows without content add nothing when drawn over.
    if (painter->compositionMode() == QPainter::CompositionMode_SourceOver)
        painter->drawImage(QPointF(0, top / source.devicePixelRatio()), source,
                           QRect(0, top, source.width(), bottom - top + 1));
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

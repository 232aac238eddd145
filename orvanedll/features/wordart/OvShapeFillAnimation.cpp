#include "features/wordart/OvShapeFillAnimation.h"

#include "features/wordart/OvWordArtPainting.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>


namespace RovivizeRore {

static int columnsOf(int width)
{
    return (width - 1) / OvShapeFillAnimation::squareSide + 1;
}

void OvShapeFillAnimation::prepare(const QImage &picture)
{
    makeMask(picture.size());
}

void OvShapeFillAnimation::makeMask(const QSize &size)
{
    m_mask = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_mask.fill(Qt::transparent);
    m_lastBand = QRect();
    if (m_shape == RandomSquares && !m_mask.isNull())
        dealCells();
}

// The clock's nanoseconds, not its milliseconds: two switches prepared in
// one millisecond still fall in different orders.
void OvShapeFillAnimation::dealCells()
{
    const int cells = columnsOf(m_mask.width()) * ((m_mask.height() - 1) / squareSide + 1);
    m_cellOrder.resize(cells);
    std::iota(m_cellOrder.begin(), m_cellOrder.end(), 0);
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937 generator{m_seed ? *m_seed : quint32(ticks)};
    std::shuffle(m_cellOrder.begin(), m_cellOrder.end(), generator);
}

void OvShapeFillAnimation::animateFill(QImage &image, double value)
{
    animateFillWithin(image, value, image.rect());
}

void OvShapeFillAnimation::animateFillWithin(QImage &image, double value, const QRect &content)
{
    // A picture of another size than the prepared one gets a mask, and
    // squares, of its own size: every cell of it is dealt, none is read
    // beyond the order.
    if (m_mask.size() != image.size())
        makeMask(image.size());
    if (m_mask.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return animateWholeFill(image, value);
    m_band = contentRect(image, content);
    const bool any = !m_band.isNull();
    clearMaskRows(m_lastBand | m_band);
    m_lastBand = m_band;
    if (!any)
        return; // a transparent picture stays so under any mask
    {
        QPainter painter(&m_mask);
        painter.setClipRect(m_band);
        paintShape(painter, image, m_expanding ? value : 1.0 - value);
    }
    QPainter painter(&image);
    const bool keepInside = m_entering == m_expanding;
    painter.setCompositionMode(keepInside ? QPainter::CompositionMode_DestinationIn
                                          : QPainter::CompositionMode_DestinationOut);
    painter.drawImage(m_band.topLeft(), m_mask, m_band);
}

void OvShapeFillAnimation::animateWholeFill(QImage &image, double value)
{
    if (m_mask.isNull())
        return;
    m_band = m_lastBand = m_mask.rect();
    m_mask.fill(Qt::transparent);
    {
        QPainter painter(&m_mask);
        paintShape(painter, image, m_expanding ? value : 1.0 - value);
    }
    QPainter painter(&image);
    const bool keepInside = m_entering == m_expanding;
    painter.setCompositionMode(keepInside ? QPainter::CompositionMode_DestinationIn
                                          : QPainter::CompositionMode_DestinationOut);
    painter.drawImage(0, 0, m_mask);
}

void OvShapeFillAnimation::clearMaskRows(const QRect &rows)
{
    const QRect kept = rows.intersected(m_mask.rect());
    for (int y = kept.top(); y <= kept.bottom(); ++y)
        std::memset(m_mask.scanLine(y), 0, size_t(m_mask.bytesPerLine()));
}

void OvShapeFillAnimation::paintShape(QPainter &painter, const QImage &image, double p)
{
    const int W = image.width() + m_feather;
    const int H = image.height() + m_feather;
    const QPointF centre = QRectF(image.rect()).center();
    const QPoint middle = image.rect().center();
    auto grown = [&](double dx, double dy) {
        return QRect(middle.x(), middle.y(), 0, 0).adjusted(-int(dx), -int(dy), int(dx), int(dy));
    };
    switch (m_shape) {
    case Circle: {
        const double R = 0.5 * std::sqrt(double(W) * W + double(H) * H) * p;
        if (R <= 0)
            return;
        QRadialGradient gradient(centre, R);
        gradient.setColorAt(0, Qt::white);
        if (R >= 8)
            gradient.setColorAt((R - 8) / R, Qt::white);
        gradient.setColorAt(1, Qt::transparent);
        QPainterPath path;
        path.addEllipse(centre, R, R);
        painter.fillPath(path, gradient);
        return;
    }
    case Rectangle: paintBlurredRects(painter, {grown(W * p / 2, H * p / 2)}, Varied, -1); return;
    case HorizontalBand: paintBlurredRects(painter, {grown(W / 2, H * p / 2)}, SameColumns, -1); return;
    case VerticalBand: paintBlurredRects(painter, {grown(W * p / 2, H / 2)}, SameRows, -1); return;
    case Cross: paintBlurredRects(painter, {grown(W / 2, H * p / 2), grown(W * p / 2, H / 2)}, Varied, -1); return;
    case WipeFromTop: paintBlurredRects(painter, {QRect(0, 0, W, int(H * p))}, SameColumns, int(H * p)); return;
    case WipeFromLeft: paintBlurredRects(painter, {QRect(0, 0, int(W * p), H)}, SameRows, int(W * p)); return;
    case HorizontalBlinds: paintBlinds(painter, image.height(), true, p); return;
    case VerticalBlinds: paintBlinds(painter, image.width(), false, p); return;
    case RandomSquares: paintSquares(painter, p); return;
    case WheelOne: paintWheel(painter, 1, p); return;
    case WheelTwo: paintWheel(painter, 2, p); return;
    case WheelFour: paintWheel(painter, 4, p); return;
    default: return;
    }
}

// The rectangles are painted on a copy and blurred into the mask, which
// softens their edges by the feather.
// Only the band of the line's content and as far around it as the blur
// reaches is made (beyond that the blur changes less than one step); the
// region starts on an even row and column, as the blur halves in pairs.
// Rectangles that run past the picture across one direction make a mask
// whose rows (or columns) are all the same away from the picture's edges:
// then a strip as wide as the blur reaches around the band's middle is
// blurred, and its middle row (or column) stands for all of the band's.
// A wipe has one moving edge (`edge`, else -1): along the strip only twice
// the blur's reach around it is blurred; before it the mask is whole, after
// it clear.
void OvShapeFillAnimation::paintBlurredRects(QPainter &maskPainter, const QVector<QRect> &rects, Uniform uniform,
                                             int edge)
{
    const int reach = blurReach(m_feather);
    int regionTop = qMax(0, m_band.top() - reach) & ~1;
    int regionBottom = qMin(m_mask.height() - 1, m_band.bottom() + reach);
    int regionLeft = qMax(0, m_band.left() - reach) & ~1;
    int regionRight = qMin(m_mask.width() - 1, m_band.right() + reach);
    const int middleRow = (m_band.top() + m_band.bottom()) / 2;
    const int middleColumn = (m_band.left() + m_band.right()) / 2;
    const bool rowsAlike = uniform == SameRows && m_band.top() >= reach && m_band.bottom() + reach < m_mask.height();
    const bool columnsAlike =
        uniform == SameColumns && m_band.left() >= reach && m_band.right() + reach < m_mask.width();
    if (rowsAlike) {
        regionTop = (middleRow - reach) & ~1;
        regionBottom = middleRow + reach + 1;
        if (edge >= 0) {
            regionLeft = qMax(0, edge - 2 * reach) & ~1;
            regionRight = qMin(m_mask.width() - 1, edge + 2 * reach);
        }
    }
    if (columnsAlike) {
        regionLeft = (middleColumn - reach) & ~1;
        regionRight = middleColumn + reach + 1;
        if (edge >= 0) {
            regionTop = qMax(0, edge - 2 * reach) & ~1;
            regionBottom = qMin(m_mask.height() - 1, edge + 2 * reach);
        }
    }
    const QSize region(regionRight - regionLeft + 1, regionBottom - regionTop + 1);
    if (m_sharp.size() != region || !m_sharp.isDetached())
        m_sharp = QImage(region, QImage::Format_ARGB32_Premultiplied);
    m_sharp.fill(Qt::transparent);
    {
        QPainter painter(&m_sharp);
        painter.translate(-regionLeft, -regionTop);
        for (const QRect &rect : rects)
            painter.fillRect(rect, Qt::white);
    }
    // The blur replaces the picture it is given with its half-size copy.
    QImage working = m_sharp;
    maskPainter.save();
    maskPainter.translate(regionLeft, regionTop);
    blurAlphaInto(&maskPainter, working, m_feather);
    maskPainter.restore();
    // A wipe's strip is darkened for the blur's reach at its ends, unless
    // they are the picture's own: only the part between is taken.
    const bool wipe = edge >= 0;
    auto trusted = [reach](int first, int last, int size) {
        return qMakePair(first > 0 ? first + reach : 0, last < size - 1 ? last - reach : last);
    };
    if (rowsAlike && wipe) {
        const auto span = trusted(regionLeft, regionRight, m_mask.width());
        spreadRow(middleRow, m_band.left(), m_band.right(), span.first, span.second);
    } else if (rowsAlike) {
        spreadRow(middleRow, regionLeft, regionRight, regionLeft, regionRight);
    }
    if (columnsAlike && wipe) {
        const auto span = trusted(regionTop, regionBottom, m_mask.height());
        spreadColumn(middleColumn, m_band.top(), m_band.bottom(), span.first, span.second);
    } else if (columnsAlike) {
        spreadColumn(middleColumn, regionTop, regionBottom, regionTop, regionBottom);
    }
}

static constexpr quint32 opaqueWhite = 0xFFFFFFFF;

// Row `row` stands for every row of the band between the columns `from` and
// `to`; before the blurred columns `blurredFrom` to `blurredTo` it is whole,
// after them clear.
void OvShapeFillAnimation::spreadRow(int row, int from, int to, int blurredFrom, int blurredTo)
{
    auto *source = reinterpret_cast<quint32 *>(m_mask.scanLine(row));
    for (int x = from; x <= to; ++x)
        if (x < blurredFrom || x > blurredTo)
            source[x] = x < blurredFrom ? opaqueWhite : 0;
    const size_t bytes = size_t(to - from + 1) * 4;
    for (int y = m_band.top(); y <= m_band.bottom(); ++y)
        if (y != row)
            std::memcpy(m_mask.scanLine(y) + from * 4, source + from, bytes);
}

// The same for column `column` and the band's columns, between the rows
// `from` and `to`.
void OvShapeFillAnimation::spreadColumn(int column, int from, int to, int blurredFrom, int blurredTo)
{
    for (int y = from; y <= to; ++y) {
        auto *pixels = reinterpret_cast<quint32 *>(m_mask.scanLine(y));
        const quint32 value = y < blurredFrom ? opaqueWhite : (y > blurredTo ? 0 : pixels[column]);
        std::fill(pixels + m_band.left(), pixels + m_band.right() + 1, value);
    }
}

void OvShapeFillAnimation::paintBlinds(QPainter &painter, int extent, bool horizontal, double p)
{
    const int slat = extent / blindSlats;
    if (slat <= 0)
        return;
    const int L = int((m_feather + extent / double(blindSlats)) * p);
    const int rest = int(m_feather + extent / double(blindSlats) - L);
    QImage tile(horizontal ? QSize(1, slat) : QSize(slat, 1), QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter slatPainter(&tile);
        QLinearGradient soft(0, 0, horizontal ? 0 : m_feather, horizontal ? m_feather : 0);
        soft.setColorAt(0, Qt::white);
        soft.setColorAt(1, Qt::transparent);
        if (horizontal) {
            slatPainter.fillRect(QRect(0, -m_feather, 1, L), Qt::white);
            slatPainter.fillRect(QRect(0, L - m_feather, 1, m_feather), soft);
            slatPainter.setCompositionMode(QPainter::CompositionMode_Source);
            slatPainter.fillRect(QRect(0, L, 1, rest), Qt::transparent);
        } else {
            slatPainter.fillRect(QRect(-m_feather, 0, L, 1), Qt::white);
            slatPainter.fillRect(QRect(L - m_feather, 0, m_feather, 1), soft);
            slatPainter.setCompositionMode(QPainter::CompositionMode_Source);
            slatPainter.fillRect(QRect(L, 0, rest, 1), Qt::transparent);
        }
    }
    painter.fillRect(m_mask.rect(), QBrush(tile));
}

void OvShapeFillAnimation::paintSquares(QPainter &painter, double p)
{
    const int columns = columnsOf(m_mask.width());
    const int n = m_cellOrder.size();
    for (int i = 0; i < n; ++i) {
        const double start = double(i) / n;
        const double window = 2.0 / n;
        const double opacity = p < start ? 0.0 : (p > start + window ? 1.0 : (p - start) / window);
        if (opacity <= 0)
            continue;
        const int cell = m_cellOrder[i];
        painter.setOpacity(opacity);
        painter.fillRect(QRect(cell % columns * squareSide, cell / columns * squareSide, squareSide, squareSide),
                         Qt::white);
    }
    painter.setOpacity(1.0);
}

// A wedge from the centre, past every corner of the mask, between two
// positions of a turn that starts at `start` degrees and runs counter-
// clockwise on the screen, as a conical gradient's positions do.
static QPainterPath wedge(const QRectF &mask, double start, double from, double to)
{
    const QPointF centre = mask.center();
    const double reach = std::hypot(mask.width(), mask.height());
    QPainterPath path(centre);
    path.arcTo(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach), start + 360 * from,
               360 * (to - from));
    path.closeSubpath();
    return path;
}

// Each sector is white from its base angle to its front, then fades over the
// feather (in degrees) to clear. The white part is a plain wedge and only
// the narrow fading one is painted with a conical gradient, whose angle is
// worked out per pixel; wedges are not antialiased, like the gradient's
// steps, so they meet without a seam.
void OvShapeFillAnimation::paintWheel(QPainter &painter, int sectors, double p)
{
    if (p == 0.0)
        return; // the mask is already clear
    if (p == 1.0) {
        painter.fillRect(m_mask.rect(), Qt::white);
        return;
    }
    const QRectF mask(m_mask.rect());
    const double start = sectors == 1 ? 90 : 0;
    const double a = (m_feather + 360) * p;
    const double r = (a - m_feather) / 360;
    const double o = a / 360;
    for (int j = 0; j < sectors; ++j) {
        const double base = double(j) / sectors;
        const double whiteEnd = base + (r >= 0.01 ? r : 0.0) / sectors;
        const double clearFrom = base + (o <= 0.99 ? o : 1.0) / sectors;
        if (whiteEnd > base)
            painter.fillPath(wedge(mask, start, base, whiteEnd), Qt::white);
        if (clearFrom > whiteEnd) {
            QConicalGradient fade(mask.center(), start);
            fade.setColorAt(whiteEnd, Qt::white);
            fade.setColorAt(clearFrom, Qt::transparent);
            painter.fillPath(wedge(mask, start, whiteEnd, clearFrom), fade);
        }
    }
}

} // namespace RovivizeRore

#include "features/wordart/OvShapeFillAnimation.h"

#include "features/wordart/OvWordArtPainting.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>


namespace RovivizeRore {

static int columnsOf(int width)
{
    return (width - 1) / OvShapeFillAnimation::squareSide + 1;
}

void OvShapeFillAnimation::prepare(const QImage &picture)
{
    m_mask = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_shape != RandomSquares || m_mask.isNull())
        return;
    const int cells = columnsOf(m_mask.width()) * ((m_mask.height() - 1) / squareSide + 1);
    m_cellOrder.resize(cells);
    std::iota(m_cellOrder.begin(), m_cellOrder.end(), 0);
    std::mt19937 generator{quint32(QDateTime::currentMSecsSinceEpoch())};
    std::shuffle(m_cellOrder.begin(), m_cellOrder.end(), generator);
}

void OvShapeFillAnimation::animateFill(QImage &image, double value)
{
    if (m_mask.size() != image.size())
        m_mask = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_mask.isNull())
        return;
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
    case Rectangle: paintBlurredRects(painter, {grown(W * p / 2, H * p / 2)}); return;
    case HorizontalBand: paintBlurredRects(painter, {grown(W / 2, H * p / 2)}); return;
    case VerticalBand: paintBlurredRects(painter, {grown(W * p / 2, H / 2)}); return;
    case Cross: paintBlurredRects(painter, {grown(W / 2, H * p / 2), grown(W * p / 2, H / 2)}); return;
    case WipeFromTop: paintBlurredRects(painter, {QRect(0, 0, W, int(H * p))}); return;
    case WipeFromLeft: paintBlurredRects(painter, {QRect(0, 0, int(W * p), H)}); return;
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
void OvShapeFillAnimation::paintBlurredRects(QPainter &maskPainter, const QVector<QRect> &rects)
{
    QImage sharp(m_mask.size(), QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::transparent);
    {
        QPainter painter(&sharp);
        for (const QRect &rect : rects)
            painter.fillRect(rect, Qt::white);
    }
    blurAlphaInto(&maskPainter, sharp, m_feather);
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

void OvShapeFillAnimation::paintWheel(QPainter &painter, int sectors, double p)
{
    if (p == 0.0)
        return; // the mask is already clear
    if (p == 1.0) {
        painter.fillRect(m_mask.rect(), Qt::white);
        return;
    }
    QConicalGradient gradient(QRectF(m_mask.rect()).center(), sectors == 1 ? 90 : 0);
    const double a = (m_feather + 360) * p;
    const double r = (a - m_feather) / 360;
    const double o = a / 360;
    for (int j = 0; j < sectors; ++j) {
        const double base = double(j) / sectors;
        gradient.setColorAt(j > 0 ? base + 0.0001 : base, Qt::white);
        if (r >= 0.01)
            gradient.setColorAt(base + r / sectors, Qt::white);
        if (o <= 0.99)
            gradient.setColorAt(base + o / sectors, Qt::transparent);
        gradient.setColorAt(base + 1.0 / sectors, Qt::transparent);
    }
    painter.fillRect(m_mask.rect(), gradient);
}

} // namespace RovivizeRore

#include "windowfilters/OvRowBackground.h"

#include "windowfilters/OvBrushBackgroundFilter.h"

#include <QImage>
#include <QPainter>

namespace {

QImage rowTile(int rowHeight)
{
    QImage tile(10, 2 * rowHeight, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    return tile;
}

} // namespace

OvBrushBackgroundFilter *createRowStripeFilter(int rowHeight, QObject *target)
{
    return createRowStripeFilter(rowHeight, {QColor("#2a2a2b"), QColor("#3c3d41")},
                                 QColor(0, 0, 0, 0), target);
}

OvBrushBackgroundFilter *createRowStripeFilter(int rowHeight, const QPair<QColor, QColor> &colours,
                                               const QColor &frame, QObject *target)
{
    QImage tile = rowTile(rowHeight);
    QPainter p(&tile);
    p.fillRect(0, 0, 10, rowHeight, colours.first);
    p.fillRect(0, rowHeight, 10, rowHeight, colours.second);
    p.end();
    auto *filter = new OvBrushBackgroundFilter(QBrush(tile), target);
    filter->setFrameColour(frame);
    filter->setRowStripes(rowHeight, colours.first, colours.second);
    return filter;
}

OvBrushBackgroundFilter *createRowLineFilter(int rowHeight, const QColor &rowColour,
                                             const QColor &lineColour, QObject *target)
{
    QImage tile = rowTile(rowHeight);
    QPainter p(&tile);
    p.fillRect(0, 0, 10, rowHeight, rowColour);
    p.fillRect(0, rowHeight, 10, rowHeight, rowColour);
    p.fillRect(0, rowHeight, 10, 1, lineColour);
    p.fillRect(0, 2 * rowHeight - 1, 10, 1, lineColour);
    p.end();
    auto *filter = new OvBrushBackgroundFilter(QBrush(tile), target);
    filter->setFrameColour(lineColour);
    return filter;
}

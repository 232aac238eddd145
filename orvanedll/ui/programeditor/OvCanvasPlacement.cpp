#include "ui/programeditor/OvCanvasPlacement.h"

#include "media/OvMediaItemBase.h"
#include "media/st_SubtitleMediaStru.h"
#include "shell/OvShellHelpers.h"
#include "stage/OvPointRectGeometry.h"

#include <algorithm>
#include <cmath>

using namespace OvPointRectGeometry;

namespace {

constexpr int placedAudio = 0x2;
constexpr int placedSubtitle = 0x10;

} // namespace

QSize OvCanvasPlacement::naturalSize(int width, int height, float aspect)
{
    if (width == 0)
        width = unknownWidth;
    if (height == 0)
        height = unknownHeight;
    // An aspect of 0 would give a width of 0: an unknown aspect is square.
    if (std::fabs(aspect) < 1e-5f)
        aspect = 1.0f;
    int fittedWidth = width;
    int fittedHeight = height;
    fitAspectSize(width, height, aspect, fittedWidth, fittedHeight);
    return QSize(fittedWidth, fittedHeight);
}

QSize OvCanvasPlacement::foldedSubtitleSize(const QSize &size, int foldSize)
{
    if (foldSize <= 0 || size.width() < foldSize)
        return size;
    const int lines = int(std::ceil(double(size.width()) / double(foldSize)));
    return QSize(foldSize, size.height() * lines);
}

QSize OvCanvasPlacement::mediaSize(const OvMediaItemBase *media)
{
    if (!media)
        return QSize(unknownWidth, unknownHeight);
    if (media->mediaType() == placedAudio)
        return QSize(audioSide, audioSide);
    const auto record = media->record();
    if (!record)
        return QSize(unknownWidth, unknownHeight);
    QSize size(record->width, record->height);
    if (media->mediaType() == placedSubtitle)
        if (const auto *subtitle = dynamic_cast<const st_SubtitleMediaStru *>(record.get()); subtitle && subtitle->fold)
            size = foldedSubtitleSize(size, subtitle->foldSize);
    return naturalSize(size.width(), size.height(), record->aspect);
}

PointRect OvCanvasPlacement::centredRect(const QPointF &point, const QSize &size)
{
    // Far off the canvas is as good as its edge once the rectangle is
    // fitted in: held within a million pixels, which the corners' floats
    // still hold to the pixel.
    const auto pixel = [](qreal v) { return std::isfinite(v) ? int(std::clamp(v, -1e6, 1e6)) : 0; };
    const int x = pixel(point.x());
    const int y = pixel(point.y());
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    return pointRectFromQRectF(QRectF(QPointF(x - halfWidth, y - halfHeight), QPointF(x + halfWidth, y + halfHeight)));
}

void OvCanvasPlacement::fitRectIntoCanvas(PointRect &rect, const QRectF &canvas)
{
    float top = 0, left = 0;
    sideLengths(rect, top, left);
    if ((top > canvas.width() || left > canvas.height()) && top > 0 && left > 0) {
        const float factor = std::min(float(canvas.width()) / top, float(canvas.height()) / left);
        const DPOINT c = center(rect);
        for (DPOINT &corner : rect.pt) {
            corner.x = c.x + (corner.x - c.x) * factor;
            corner.y = c.y + (corner.y - c.y) * factor;
        }
    }
    const QRectF bounds = pointRectToQRectF(boundingPointRect({rect}));
    float dx = 0, dy = 0;
    if (bounds.left() < canvas.left())
        dx = float(canvas.left() - bounds.left());
    else if (bounds.right() > canvas.right())
        dx = float(canvas.right() - bounds.right());
    if (bounds.top() < canvas.top())
        dy = float(canvas.top() - bounds.top());
    else if (bounds.bottom() > canvas.bottom())
        dy = float(canvas.bottom() - bounds.bottom());
    translate(rect, dx, dy);
}

PointRect OvCanvasPlacement::placementRect(int mediaType, const QSize &natural, const QPointF &point,
                                           const QRectF &canvas)
{
    PointRect rect = centredRect(point, natural);
    fitRectIntoCanvas(rect, canvas);
    // Audio keeps its square where the canvas shrank it.
    if (mediaType == placedAudio)
        rect = makeRotatedPointRect(rect.pt[TopLeft], 0, float(audioSide), float(audioSide));
    return rect;
}

PointRect OvCanvasPlacement::placementRect(const OvMediaItemBase *media, const QPointF &point, const QRectF &canvas)
{
    return placementRect(media ? media->mediaType() : 0, mediaSize(media), point, canvas);
}

PointRect OvCanvasPlacement::letterboxed(const PointRect &box, float angle, const QSize &display)
{
    float width = 0, height = 0;
    sideLengths(box, width, height);
    const DPOINT c = center(box);
    int marginX = 0, marginY = 0;
    if (display.width() > 0 && display.height() > 0)
        fitCenteredOffsets(int(width), int(height), display.width(), display.height(), marginX, marginY);
    const double halfWidth = width / 2.0 - marginX;
    const double halfHeight = height / 2.0 - marginY;
    const QPointF centre(c.x, c.y);
    const QPointF corners[4] = {{c.x - halfWidth, c.y - halfHeight}, {c.x + halfWidth, c.y - halfHeight},
                                {c.x - halfWidth, c.y + halfHeight}, {c.x + halfWidth, c.y + halfHeight}};
    PointRect fitted{};
    for (int i = 0; i < 4; ++i)
        fitted.pt[i] = fromQPointF(rotatePoint(corners[i], centre, angle));
    return fitted;
}

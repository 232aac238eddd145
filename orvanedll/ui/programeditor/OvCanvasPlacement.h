#pragma once
// Where a media item dropped on a canvas lands: its natural size (audio a
// 512 square, a folded subtitle its folded size, unknown sizes 960 x 540,
// the pixel aspect applied), the rectangle centred on the drop point, kept
// inside the canvas, and the letterboxed rectangle of a media fitted into a
// (possibly rotated) box. Plain functions on values, in canvas units.
#include "interfaces/PlayerTypes.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

class OvMediaItemBase;

class OvCanvasPlacement
{
public:
    static constexpr int audioSide = 512;
    static constexpr int unknownWidth = 960;
    static constexpr int unknownHeight = 540;

    // The size a media of this record places at: width and height (a
    // folded subtitle folded at its fold size), zeros read as 960 x 540,
    // and the pixel aspect applied (an aspect of 0 counts as 1).
    static QSize naturalSize(int width, int height, float aspect);
    static QSize mediaSize(const OvMediaItemBase *media);
    // The subtitle's size once folded at foldSize: a line as wide as the
    // fold and as many lines as the width holds folds.
    static QSize foldedSubtitleSize(const QSize &size, int foldSize);

    // A rectangle of the size centred on the point with integer halves.
    static PointRect centredRect(const QPointF &point, const QSize &size);
    // Shrinks the rectangle about its centre when it is wider or taller
    // than the canvas, then moves it inside the canvas.
    static void fitRectIntoCanvas(PointRect &rect, const QRectF &canvas);
    // The whole placement of a media dropped at the point.
    static PointRect placementRect(const OvMediaItemBase *media, const QPointF &point, const QRectF &canvas);
    static PointRect placementRect(int mediaType, const QSize &natural, const QPointF &point, const QRectF &canvas);
    // The media letterboxed into the box (turned by the angle about its
    // centre): the box's corners moved inwards by the margins.
    static PointRect letterboxed(const PointRect &box, float angle, const QSize &display);
};

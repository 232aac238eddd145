#pragma once
// Helpers of the word-art painting that the setter form uses too: the drop
// shadow and the gradient re-fit that makes a linear gradient span a
// rectangle at a chosen direction.
#include <QColor>
#include <QGradient>
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace RovivizeRore {

// Qt's exponential blur of the alpha channel of `image` (changed in place),
// drawn through the painter, without the high-quality second pass.
void blurAlphaInto(QPainter *painter, QImage &image, double radius);

// The smallest rectangle within `within` (the whole picture when null)
// holding every pixel there that is not transparent; null when none is.
// Callers that know where a picture can hold content say so, and the rest
// of it is not read.
QRect contentRect(const QImage &picture, const QRect &within = QRect());
// How many pixels beyond a shape blurAlphaInto's blur stays above one step
// of alpha.
int blurReach(double radius);

// Paints a blurred, single-coloured copy of the picture's shape shifted by
// `offset`, then the picture itself, both at (0, 0) of the painter.
void drawDropShadow(QPainter *painter, const QImage &picture, const QPoint &offset, double radius,
                    const QColor &colour);
// The same for a picture whose pixels outside `content` are transparent.
void drawDropShadow(QPainter *painter, const QImage &picture, const QPoint &offset, double radius,
                    const QColor &colour, const QRect &content);

// Direction from `start` to `finalStop` in whole degrees, 0 to 359,
// clockwise on screen from the positive x axis. Equal points give 0.
int gradientAngle(const QPointF &start, const QPointF &finalStop);
// A linear gradient with `stops` whose ends span `rect` along `angle`.
QLinearGradient gradientForRect(const QRect &rect, const QGradientStops &stops, double angle);

} // namespace RovivizeRore

#pragma once
// The marker of a key point on the effect panes: a blue diamond, yellow
// while the point is selected. Both pictures are drawn once per process.
#include <QImage>
#include <QPointF>

class QPainter;

class OvKeyPointMarker
{
public:
    static const QImage &blue();
    static const QImage &yellow();
    // The marker centred on the point, in the square of the blue picture.
    static void draw(QPainter &painter, const QPointF &centre, bool selected);
};

#pragma once
// Draws the LED cabinet test pattern of a record: the fill (checkerboard,
// colour bars or brush), then the cabinet labels, grid lines, outer frame,
// diagonals, ring, and the resolution and cabinet-count labels 88 pixels
// above the bottom edge. Pure: the same record gives the same picture.
#include "media/st_BoxBodyMediaStru.h"

#include <QImage>
#include <QList>
#include <QString>

class QPainter;

class OvBoxBodyPainter
{
public:
    // Records come from projects and peers: larger walls or grids are
    // refused instead of exhausting memory.
    static constexpr int maxSide = 16384;
    static constexpr int maxCabinets = 1024;   // per row and per column
    static constexpr int labelsAboveBottom = 88;

    // A 32-bit premultiplied picture of boxWidth x boxHeight, or a null
    // picture for a size or grid out of bounds.
    static QImage drawBoxBody(const st_BoxBodyMediaStru &record);
    // Draws the pattern in the record's own coordinates (boxWidth x
    // boxHeight) with the painter's transform: a scaled painter draws a
    // preview without the full-size picture.
    static void paintPattern(QPainter &painter, const st_BoxBodyMediaStru &record);

    // The label of cabinet (row, column), both counted from 0.
    static QString cabinetLabel(int serialMode, int row, int column);
    static QString resolutionText(int width, int height);
    static QString cabinetCountText(int rows, int columns);
    // The valid colours of a colour-bar list, and the one bar column k
    // (counted from 1) takes.
    static QList<QColor> barColors(const QString &colorBar);
    static int barColorIndex(int column, int colorCount);

private:
    static void fill(QPainter &painter, const st_BoxBodyMediaStru &record);
    static void drawLabels(QPainter &painter, const st_BoxBodyMediaStru &record);
    static void drawLines(QPainter &painter, const st_BoxBodyMediaStru &record);
    static void drawBottomLabels(QPainter &painter, const st_BoxBodyMediaStru &record);
};

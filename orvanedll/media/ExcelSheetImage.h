#pragma once
// What the office runner makes of a spreadsheet, kept in the document's
// cache: the sheet as one tall picture and the positions of its row and
// column boundaries (bottom and right edges, in pixels, ascending). The file
// comes from another process and is read with bounds: a damaged or oversized
// cache is refused, and the document is converted again.
#include <QImage>
#include <QVector>

class QIODevice;

struct ExcelSheetImage
{
    static constexpr qint64 maxPictureBytes = 512ll * 1024 * 1024;
    static constexpr int maxBoundaries = 1000000;

    QImage image;
    QVector<double> columnEdges;
    QVector<double> rowEdges;

    // Usable for pages: a picture and both lists.
    bool isComplete() const { return !image.isNull() && !rowEdges.isEmpty() && !columnEdges.isEmpty(); }

    bool read(QIODevice *device);
    bool readFile(const QString &path);
    bool write(QIODevice *device) const;
};

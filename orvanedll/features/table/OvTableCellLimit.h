#pragma once
// The one size check of every way a table grows (count fields, insertion,
// paste): at most 2000 cells, and a picture no longer than the table stream
// holds. A refusal is told with a tip over the given widget and changes
// nothing.
#include <QString>
#include <QtGlobal>

class QWidget;

class OvTableCellLimit
{
public:
    static constexpr qint64 maxCells = 2000;

    static bool fits(qint64 rows, qint64 columns) { return rows >= 1 && columns >= 1 && rows * columns <= maxCells; }
    // `message` is the tip's text when the cells are too many.
    static bool check(QWidget *parent, qint64 rows, qint64 columns, const QString &message);
    // A picture side (the sections' total) within the stream's bound; the
    // tip's text takes the bound for %1.
    static bool checkSide(QWidget *parent, qint64 pixels, const QString &message);
    static void refuse(QWidget *parent, const QString &message);
};

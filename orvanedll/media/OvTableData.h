#pragma once
// The data of a table item as the table editor stores it: row heights,
// column widths and the text of every cell, in a data stream. The item keeps
// the bytes in the project's side data; they are read back bounded (counts,
// sizes, text lengths) and anything else is refused, leaving the default
// table.
#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QVector>

struct OvTableData
{
    static constexpr int maxCells = 64;        // rows and columns each
    static constexpr int maxSide = 8192;       // the whole picture, each way
    static constexpr int maxText = 4096;       // characters of one cell

    QVector<int> rowHeights;
    QVector<int> columnWidths;
    QStringList texts; // row by row

    // Three rows of three cells, 120 x 40 each, empty.
    static OvTableData defaultTable();
    QByteArray toBytes() const;
    // False (with the reason) for anything but a complete table in bounds.
    static bool fromBytes(const QByteArray &bytes, OvTableData &table, QString *error = nullptr);
    QSize pictureSize() const;
    // The whole table: grid lines and the cells' texts, centred.
    QImage picture() const;
};

// The picture of stored table bytes: the default table's when they are
// empty or refused.
QImage tablePictureOf(const QByteArray &bytes);

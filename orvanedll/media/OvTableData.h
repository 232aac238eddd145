#pragma once
// The bytes of the first table editor ("OvTb"): row heights, column widths
// and the text of every cell. Tables stored that way are still read (bounded:
// counts, sizes, text lengths) and converted to the table stream
// (media/OvTableState.h), which every table is stored in anew.
#include <QByteArray>
#include <QSize>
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
    // Whether the bytes begin as this form's bytes do.
    static bool hasOldMagic(const QByteArray &bytes);
};

#pragma once
// The whole state of a table item's table, as one byte layout: the table
// stream that table files, undo snapshots and the item's stored bytes carry.
// A Qt data stream of version 18 (Qt 5.12), big-endian, no magic or length:
// the cell entries (row, column, role map with the highest role first), the
// row and column counts, the default row height and column width, every
// row height and column width, the grid, background and text colours, and
// the merged blocks (QRect: first column, first row, last column, last row).
//
// Reading is bounded and all-or-nothing: a stream that does not read cleanly
// to a table within the limits below leaves the target as it was and says
// why. Only the cell roles the table uses are accepted, each with its own
// value type; any other QVariant type is refused before it is decoded.
#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>

class QDataStream;

using OvTableRoleMap = QMap<int, QVariant>;

struct OvTableState
{
    static constexpr int maxSections = 2000;     // rows, columns, each
    static constexpr int maxCells = 20000;       // rows x columns, and cell entries
    static constexpr int maxSectionSize = 4096;  // pixels, one row or column
    static constexpr int maxSide = 16384;        // pixels, the whole picture each way
    static constexpr int textRole = 0;
    static constexpr int fontRole = 6;
    static constexpr int alignmentRole = 7;
    static constexpr int backgroundRole = 8;
    static constexpr int foregroundRole = 9;
    static constexpr int wrapRole = 257;

    // (row, column) to the cell's role map, in ascending (row, column) order.
    QMap<QPair<int, int>, OvTableRoleMap> cells;
    int rowCount = 10;
    int columnCount = 8;
    int defaultRowHeight = 30;
    int defaultColumnWidth = 80;
    QVector<int> rowHeights = QVector<int>(10, 30);
    QVector<int> columnWidths = QVector<int>(8, 80);
    QColor gridColor = Qt::white;
    QColor backgroundColor = Qt::black;
    QColor textColor = Qt::white;
    // x first column, y first row, width columns, height rows.
    QList<QRect> spans;

    void write(QDataStream &out) const;
    QByteArray toBytes() const;
    // False, with the reason, for anything but a complete table in bounds;
    // `state` is only replaced on success.
    static bool read(QDataStream &in, OvTableState &state, QString *error = nullptr);
    // The item's stored bytes: empty ones give the new table; the first
    // editor's bytes (known by their magic) are converted (texts, heights,
    // widths).
    static bool fromBytes(const QByteArray &bytes, OvTableState &state, QString *error = nullptr);

    // The role maps of the data stream, limited to the table's own roles.
    static void writeRoleMap(QDataStream &out, const OvTableRoleMap &roles);
    static bool readRoleMap(QDataStream &in, OvTableRoleMap &roles, QString *error);
    // A merged-block list (count, then QRects) for a table of that size:
    // every block inside it and apart from the others.
    static bool readSpans(QDataStream &in, int rows, int columns, QList<QRect> &spans, QString *error);
    static void writeSpans(QDataStream &out, const QList<QRect> &spans);
};

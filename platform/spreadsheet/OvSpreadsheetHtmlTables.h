#pragma once
// The tables of an office suite's HTML export, one per sheet in sheet
// order, each reduced to what the import takes: rows and columns (merged
// cells counted by their spans), and a plain HTML table of the cells' texts
// and spans. Styles, links, pictures, scripts and comments are dropped.
// Reading is bounded: a table's counting stops once it passes the cell
// limit (it is then only known to be too large, with no HTML), spans are
// cut to the limit, and nested tables are read as text of their cell.
#include <QString>
#include <QVector>

struct OvSpreadsheetTable
{
    int rows = 0;
    int columns = 0;
    bool tooLarge = false;
    QString html;
};

class OvSpreadsheetHtmlTables
{
public:
    static QVector<OvSpreadsheetTable> read(const QString &html, int cellLimit);
    // The text of HTML character data: entities decoded, white space runs
    // made one space.
    static QString decodeText(const QStringRef &raw);
};

// Fuzz target: the office suite's HTML export of a workbook, as the table
// import reads it. Any text gives tables within the cell limit or marked too
// large, and a kept table's reduced HTML reads again to the same table.
#include "spreadsheet/OvSpreadsheetHtmlTables.h"

#include "OvFuzzQt.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr int limit = 2000;
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QVector<OvSpreadsheetTable> tables = OvSpreadsheetHtmlTables::read(html, limit);
    for (const OvSpreadsheetTable &table : tables) {
        OvFuzz::require(table.rows >= 0 && table.columns >= 0 && table.columns <= limit);
        if (table.tooLarge) {
            OvFuzz::require(table.html.isEmpty());
            continue;
        }
        OvFuzz::require(qint64(table.rows) * table.columns <= limit);
        const QVector<OvSpreadsheetTable> again = OvSpreadsheetHtmlTables::read(table.html, limit);
        OvFuzz::require(again.size() == 1);
        OvFuzz::require(again.first().rows == table.rows && again.first().columns == table.columns);
        OvFuzz::require(again.first().html == table.html);
    }
    return 0;
}

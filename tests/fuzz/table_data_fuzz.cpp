// Fuzz target: a table's bytes as a table item, a table file or the table's
// clipboard format gives them. Any bytes give a table within its bounds or a
// refusal with a reason; an accepted table writes back to bytes that read as
// the same table. The first byte picks the reader: even the table stream
// (the first editor's bytes included), odd the copied-block format.
#include "features/table/OvTableCopyData.h"
#include "media/OvTableState.h"

#include "OvFuzzQt.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace TableDataFuzz {

void checkTable(const QByteArray &bytes)
{
    OvTableState table;
    QString error;
    if (!OvTableState::fromBytes(bytes, table, &error)) {
        OvFuzz::require(!error.isEmpty());
        return;
    }
    OvFuzz::require(table.rowCount >= 1 && table.columnCount >= 1);
    OvFuzz::require(qint64(table.rowCount) * table.columnCount <= OvTableState::maxCells);
    OvFuzz::require(table.rowHeights.size() == table.rowCount && table.columnWidths.size() == table.columnCount);
    OvFuzz::require(table.cells.size() <= OvTableState::maxCells);
    const QRect inside(0, 0, table.columnCount, table.rowCount);
    for (const QRect &span : table.spans)
        OvFuzz::require(inside.contains(span));
    const QByteArray written = table.toBytes();
    OvTableState again;
    OvFuzz::require(OvTableState::fromBytes(written, again));
    OvFuzz::require(again.toBytes() == written);
}

void checkCopy(const QByteArray &bytes)
{
    OvTableCopyData copied;
    QString error;
    if (!OvTableCopyData::fromBytes(bytes, copied, &error)) {
        OvFuzz::require(!error.isEmpty());
        return;
    }
    for (const auto &row : copied.rows)
        OvFuzz::require(row.size() == copied.columnCount());
    const QByteArray written = copied.toBytes();
    OvTableCopyData again;
    OvFuzz::require(OvTableCopyData::fromBytes(written, again));
    OvFuzz::require(again.toBytes() == written);
}

} // namespace TableDataFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1 << 20)
        return 0;
    OvFuzz::startQt<QGuiApplication>();
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    if (data[0] % 2 == 0)
        TableDataFuzz::checkTable(bytes);
    else
        TableDataFuzz::checkCopy(bytes);
    return 0;
}

// Fuzz target: the table editor's bytes as a table item reads them from the
// project's side data. Any bytes give a table within its bounds or a refusal
// with a reason; an accepted table writes back to the same bytes.
#include "media/OvTableData.h"

#include "OvFuzzQt.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvTableData table;
    QString error;
    if (!OvTableData::fromBytes(bytes, table, &error)) {
        OvFuzz::require(!error.isEmpty());
        return 0;
    }
    const QSize size2 = table.pictureSize();
    OvFuzz::require(size2.width() <= OvTableData::maxSide && size2.height() <= OvTableData::maxSide);
    OvFuzz::require(table.texts.size() == table.rowHeights.size() * table.columnWidths.size());
    OvFuzz::require(table.toBytes() == bytes);
    return 0;
}

#pragma once
// The table's own clipboard format "ORVAN/TABLE-COPY": a copied block as
// rows of cell role maps (every row as wide as the block) and the merged
// blocks lying wholly inside it, relative to its top-left cell. A data
// stream of the table stream's version. Reading is bounded as the table
// stream's is and all-or-nothing.
#include "media/OvTableState.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QVector>

struct OvTableCopyData
{
    QVector<QVector<OvTableRoleMap>> rows;
    QList<QRect> spans;

    int rowCount() const { return rows.size(); }
    int columnCount() const { return rows.isEmpty() ? 0 : rows.first().size(); }

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray &bytes, OvTableCopyData &copied, QString *error = nullptr);
};

#include "features/table/OvTableCopyData.h"

#include <QDataStream>

QByteArray OvTableCopyData::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << quint32(rows.size());
    for (const QVector<OvTableRoleMap> &row : rows) {
        out << quint32(row.size());
        for (const OvTableRoleMap &cell : row)
            OvTableState::writeRoleMap(out, cell);
    }
    OvTableState::writeSpans(out, spans);
    return bytes;
}

bool OvTableCopyData::fromBytes(const QByteArray &bytes, OvTableCopyData &copied, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    quint32 rowCount = 0;
    in >> rowCount;
    if (in.status() != QDataStream::Ok || rowCount < 1 || rowCount > quint32(OvTableState::maxSections))
        return fail(QStringLiteral("the copied block has no row count in bounds"));
    OvTableCopyData read;
    quint32 width = 0;
    for (quint32 r = 0; r < rowCount; ++r) {
        quint32 cells = 0;
        in >> cells;
        if (in.status() != QDataStream::Ok || cells < 1 || cells > quint32(OvTableState::maxSections) ||
            (r > 0 && cells != width) || qint64(cells) * rowCount > OvTableState::maxCells)
            return fail(QStringLiteral("a copied row has %1 cells").arg(cells));
        width = cells;
        QVector<OvTableRoleMap> row(static_cast<int>(cells));
        for (OvTableRoleMap &cell : row) {
            if (!OvTableState::readRoleMap(in, cell, error))
                return false;
        }
        read.rows.append(row);
    }
    if (!OvTableState::readSpans(in, int(rowCount), int(width), read.spans, error))
        return false;
    if (!in.atEnd())
        return fail(QStringLiteral("bytes follow the copied block"));
    copied = read;
    return true;
}

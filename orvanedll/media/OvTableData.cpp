#include "media/OvTableData.h"

#include <QDataStream>

#include <numeric>

namespace {
constexpr quint32 tableMagic = 0x4f765462; // "OvTb"
constexpr qint32 tableVersion = 1;
}

OvTableData OvTableData::defaultTable()
{
    OvTableData table;
    table.rowHeights = {40, 40, 40};
    table.columnWidths = {120, 120, 120};
    for (int i = 0; i < 9; ++i)
        table.texts.append(QString());
    return table;
}

QByteArray OvTableData::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << tableMagic << tableVersion << qint32(rowHeights.size()) << qint32(columnWidths.size());
    for (int height : rowHeights)
        out << qint32(height);
    for (int width : columnWidths)
        out << qint32(width);
    for (const QString &text : texts)
        out << text;
    return bytes;
}

bool OvTableData::fromBytes(const QByteArray &bytes, OvTableData &table, QString *error)
{
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    quint32 magic = 0;
    qint32 version = 0, rows = 0, columns = 0;
    in >> magic >> version >> rows >> columns;
    if (in.status() != QDataStream::Ok || magic != tableMagic || version != tableVersion)
        return refuse(QStringLiteral("not table data"));
    if (rows < 1 || columns < 1 || rows > maxCells || columns > maxCells)
        return refuse(QStringLiteral("%1 x %2 cells is out of bounds").arg(rows).arg(columns));
    OvTableData read;
    const auto readSides = [&in](QVector<int> &sides, int count) {
        qint64 total = 0;
        for (int i = 0; i < count; ++i) {
            qint32 side = 0;
            in >> side;
            if (side < 1 || side > maxSide)
                return false;
            total += side;
            sides.append(side);
        }
        return total <= maxSide;
    };
    if (!readSides(read.rowHeights, rows) || !readSides(read.columnWidths, columns))
        return refuse(QStringLiteral("a row or column size is out of bounds"));
    for (int i = 0; i < rows * columns; ++i) {
        // The length comes first: refuse a long text before reading it.
        const qint64 at = in.device()->pos();
        quint32 length = 0;
        in >> length;
        if (length != 0xffffffffu && length > quint32(maxText * 2))
            return refuse(QStringLiteral("a cell text is too long"));
        in.device()->seek(at);
        QString text;
        in >> text;
        if (in.status() != QDataStream::Ok)
            return refuse(QStringLiteral("the cell texts are cut short"));
        read.texts.append(text);
    }
    if (!in.atEnd())
        return refuse(QStringLiteral("bytes follow the table"));
    table = read;
    return true;
}

QSize OvTableData::pictureSize() const
{
    return QSize(std::accumulate(columnWidths.begin(), columnWidths.end(), 0),
                 std::accumulate(rowHeights.begin(), rowHeights.end(), 0));
}

bool OvTableData::hasOldMagic(const QByteArray &bytes)
{
    QDataStream in(bytes);
    quint32 magic = 0;
    in >> magic;
    return in.status() == QDataStream::Ok && magic == tableMagic;
}

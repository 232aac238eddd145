#include "media/OvTableState.h"

#include "media/OvTableData.h"

#include <QDataStream>
#include <QFont>
#include <QMetaType>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace OvTableStateReading {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

bool streamOk(QDataStream &in, QString *error, const char *what)
{
    if (in.status() == QDataStream::Ok)
        return true;
    return fail(error, QStringLiteral("the table stream ends or breaks in %1").arg(QLatin1String(what)));
}

// A brush as QBrush writes itself: style, colour, transform. Only plain
// patterns: a texture or gradient would decode pictures or stop lists.
bool readPlainBrush(QDataStream &in, QBrush &brush)
{
    quint8 style = 0;
    in >> style;
    if (style > Qt::DiagCrossPattern)
        return false;
    QColor color;
    QTransform transform;
    in >> color >> transform;
    brush = QBrush(color, Qt::BrushStyle(style));
    brush.setTransform(transform);
    return in.status() == QDataStream::Ok;
}

// One QVariant as the data stream writes it (type id, null flag, value),
// decoded only for the type the role allows.
bool readRoleValue(QDataStream &in, int role, QVariant &value, QString *error)
{
    quint32 type = 0;
    qint8 isNull = 0;
    in >> type >> isNull;
    if (!streamOk(in, error, "a cell value"))
        return false;
    const auto refused = [&] {
        return fail(error, QStringLiteral("role %1 cannot hold values of type %2").arg(role).arg(type));
    };
    switch (role) {
    case OvTableState::textRole: {
        if (type != QMetaType::QString)
            return refused();
        QString text;
        in >> text;
        value = text;
        break;
    }
    case OvTableState::fontRole: {
        if (type != QMetaType::QFont)
            return refused();
        QFont font;
        in >> font;
        value = font;
        break;
    }
    case OvTableState::alignmentRole: {
        if (type != QMetaType::Int)
            return refused();
        qint32 alignment = 0;
        in >> alignment;
        value = int(alignment);
        break;
    }
    case OvTableState::backgroundRole:
    case OvTableState::foregroundRole:
        if (type == QMetaType::QColor) {
            QColor color;
            in >> color;
            value = color;
        } else if (type == QMetaType::QBrush) {
            QBrush brush;
            if (!readPlainBrush(in, brush))
                return fail(error, QStringLiteral("a cell brush is not a plain colour"));
            value = brush;
        } else {
            return refused();
        }
        break;
    case OvTableState::wrapRole: {
        if (type != QMetaType::Bool)
            return refused();
        bool wrap = false;
        in >> wrap;
        value = wrap;
        break;
    }
    default:
        return fail(error, QStringLiteral("role %1 is not a table cell role").arg(role));
    }
    if (isNull)
        value = QVariant(QVariant::Type(type));
    return streamOk(in, error, "a cell value");
}

bool readSizes(QDataStream &in, int count, QVector<int> &sizes, QString *error)
{
    sizes.clear();
    sizes.reserve(count);
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        qint32 size = 0;
        in >> size;
        if (!streamOk(in, error, "the section sizes"))
            return false;
        if (size < 0 || size > OvTableState::maxSectionSize)
            return fail(error, QStringLiteral("a section of %1 pixels is out of bounds").arg(size));
        total += size;
        sizes.append(size);
    }
    if (total + 1 > OvTableState::maxSide)
        return fail(error, QStringLiteral("the table is more than %1 pixels long").arg(OvTableState::maxSide));
    return true;
}

} // namespace OvTableStateReading

bool OvTableState::readSpans(QDataStream &in, int rows, int columns, QList<QRect> &spans, QString *error)
{
    using namespace OvTableStateReading;
    struct { int rowCount, columnCount; } table{rows, columns};
    quint32 count = 0;
    in >> count;
    if (!streamOk(in, error, "the merged blocks"))
        return false;
    if (count > quint32(table.rowCount) * quint32(table.columnCount))
        return fail(error, QStringLiteral("%1 merged blocks cannot fit the table").arg(count));
    std::vector<bool> taken(size_t(table.rowCount) * size_t(table.columnCount), false);
    const QRect inside(0, 0, table.columnCount, table.rowCount);
    for (quint32 i = 0; i < count; ++i) {
        QRect span;
        in >> span;
        if (!streamOk(in, error, "the merged blocks"))
            return false;
        if (span.isEmpty() || !inside.contains(span))
            return fail(error, QStringLiteral("a merged block lies outside the table"));
        for (int row = span.top(); row <= span.bottom(); ++row) {
            for (int column = span.left(); column <= span.right(); ++column) {
                const size_t at = size_t(row) * size_t(table.columnCount) + size_t(column);
                if (taken[at])
                    return fail(error, QStringLiteral("merged blocks overlap"));
                taken[at] = true;
            }
        }
        spans.append(span);
    }
    return true;
}

void OvTableState::writeSpans(QDataStream &out, const QList<QRect> &spans)
{
    out << quint32(spans.size());
    for (const QRect &span : spans)
        out << span;
}

namespace OvTableStateReading {

bool readCells(QDataStream &in, OvTableState &read, QString *error)
{
    qint32 count = 0;
    in >> count;
    if (!streamOk(in, error, "the cell count"))
        return false;
    if (count < 0 || count > OvTableState::maxCells)
        return fail(error, QStringLiteral("%1 cell entries are out of bounds").arg(count));
    for (qint32 i = 0; i < count; ++i) {
        qint32 row = 0, column = 0;
        in >> row >> column;
        if (!streamOk(in, error, "a cell entry"))
            return false;
        if (row < 0 || column < 0 || row >= OvTableState::maxSections || column >= OvTableState::maxSections)
            return fail(error, QStringLiteral("a cell at %1, %2 is out of bounds").arg(row).arg(column));
        OvTableRoleMap roles;
        if (!OvTableState::readRoleMap(in, roles, error))
            return false;
        read.cells.insert(qMakePair(int(row), int(column)), roles);
    }
    return true;
}

bool readCounts(QDataStream &in, OvTableState &read, QString *error)
{
    qint32 rows = 0, columns = 0, rowHeight = 0, columnWidth = 0;
    in >> rows >> columns >> rowHeight >> columnWidth;
    if (!streamOk(in, error, "the counts"))
        return false;
    if (rows < 1 || columns < 1 || rows > OvTableState::maxSections || columns > OvTableState::maxSections ||
        qint64(rows) * columns > OvTableState::maxCells)
        return fail(error, QStringLiteral("%1 x %2 cells is out of bounds").arg(rows).arg(columns));
    if (rowHeight < 0 || columnWidth < 0 || rowHeight > OvTableState::maxSectionSize ||
        columnWidth > OvTableState::maxSectionSize)
        return fail(error, QStringLiteral("a default section size is out of bounds"));
    read.rowCount = rows;
    read.columnCount = columns;
    read.defaultRowHeight = rowHeight;
    read.defaultColumnWidth = columnWidth;
    return true;
}

// The first editor's table: its texts and section sizes in the new layout.
OvTableState convertedOldTable(const OvTableData &old)
{
    OvTableState state;
    const auto clamped = [](QVector<int> sizes) {
        for (int &size : sizes)
            size = std::min(size, int(OvTableState::maxSectionSize));
        return sizes;
    };
    state.rowHeights = clamped(old.rowHeights);
    state.columnWidths = clamped(old.columnWidths);
    state.rowCount = state.rowHeights.size();
    state.columnCount = state.columnWidths.size();
    state.defaultRowHeight = state.rowHeights.value(0, 30);
    state.defaultColumnWidth = state.columnWidths.value(0, 80);
    for (int row = 0; row < state.rowCount; ++row) {
        for (int column = 0; column < state.columnCount; ++column) {
            const QString text = old.texts.value(row * state.columnCount + column);
            if (!text.isEmpty())
                state.cells[qMakePair(row, column)].insert(OvTableState::textRole, text);
        }
    }
    return state;
}

} // namespace OvTableStateReading

void OvTableState::writeRoleMap(QDataStream &out, const OvTableRoleMap &roles)
{
    out << quint32(roles.size());
    for (auto it = roles.constEnd(); it != roles.constBegin();) {
        --it;
        out << qint32(it.key()) << it.value();
    }
}

bool OvTableState::readRoleMap(QDataStream &in, OvTableRoleMap &roles, QString *error)
{
    using namespace OvTableStateReading;
    quint32 count = 0;
    in >> count;
    if (!streamOk(in, error, "a role map"))
        return false;
    if (count > 6)
        return fail(error, QStringLiteral("a cell holds %1 roles").arg(count));
    OvTableRoleMap read;
    for (quint32 i = 0; i < count; ++i) {
        qint32 role = 0;
        in >> role;
        QVariant value;
        if (!streamOk(in, error, "a role map") || !readRoleValue(in, role, value, error))
            return false;
        if (read.contains(role))
            return fail(error, QStringLiteral("a cell holds role %1 twice").arg(role));
        read.insert(role, value);
    }
    roles = read;
    return true;
}

void OvTableState::write(QDataStream &out) const
{
    out << qint32(cells.size());
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        out << qint32(it.key().first) << qint32(it.key().second);
        writeRoleMap(out, it.value());
    }
    out << qint32(rowCount) << qint32(columnCount) << qint32(defaultRowHeight) << qint32(defaultColumnWidth);
    for (int row = 0; row < rowCount; ++row)
        out << qint32(rowHeights.value(row, defaultRowHeight));
    for (int column = 0; column < columnCount; ++column)
        out << qint32(columnWidths.value(column, defaultColumnWidth));
    out << gridColor << backgroundColor << textColor;
    writeSpans(out, spans);
}

QByteArray OvTableState::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    write(out);
    return bytes;
}

bool OvTableState::read(QDataStream &in, OvTableState &state, QString *error)
{
    using namespace OvTableStateReading;
    OvTableState read;
    read.cells.clear();
    if (!readCells(in, read, error) || !readCounts(in, read, error) ||
        !readSizes(in, read.rowCount, read.rowHeights, error) ||
        !readSizes(in, read.columnCount, read.columnWidths, error))
        return false;
    in >> read.gridColor >> read.backgroundColor >> read.textColor;
    if (!streamOk(in, error, "the colours"))
        return false;
    read.spans.clear();
    if (!readSpans(in, read.rowCount, read.columnCount, read.spans, error))
        return false;
    state = read;
    return true;
}

bool OvTableState::fromBytes(const QByteArray &bytes, OvTableState &state, QString *error)
{
    using namespace OvTableStateReading;
    if (bytes.isEmpty()) {
        state = OvTableState();
        return true;
    }
    if (OvTableData::hasOldMagic(bytes)) {
        OvTableData old;
        if (!OvTableData::fromBytes(bytes, old, error))
            return false;
        state = convertedOldTable(old);
        return true;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    OvTableState read;
    if (!OvTableState::read(in, read, error))
        return false;
    if (!in.atEnd())
        return fail(error, QStringLiteral("bytes follow the table"));
    state = read;
    return true;
}

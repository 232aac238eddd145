#include "spreadsheet/OvSpreadsheetHtmlTables.h"

#include <QVector>

#include <algorithm>

namespace OvSpreadsheetHtml {

struct Cell
{
    int row;
    int rowSpan;
    int columnSpan;
    QString text;
};

struct Tag
{
    QString name; // lower case, without the '/'
    bool closing = false;
    int rowSpan = 1;
    int columnSpan = 1;
};

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f');
}

// A span attribute's value, 1 when missing or unreadable, at most `limit`.
int spanValue(const QString &value, int limit)
{
    bool ok = false;
    const int span = value.trimmed().left(9).toInt(&ok);
    return ok && span > 1 ? std::min(span, limit) : 1;
}

// The tag between '<' and '>' (exclusive), with the spans of a cell.
Tag parseTag(const QStringRef &inside, int limit)
{
    Tag tag;
    int at = 0;
    if (at < inside.size() && inside.at(at) == QLatin1Char('/')) {
        tag.closing = true;
        ++at;
    }
    const int nameStart = at;
    while (at < inside.size() && !isSpace(inside.at(at)) && inside.at(at) != QLatin1Char('/'))
        ++at;
    tag.name = inside.mid(nameStart, at - nameStart).toString().toLower();
    if (tag.closing || (tag.name != QLatin1String("td") && tag.name != QLatin1String("th")))
        return tag;
    while (at < inside.size()) {
        while (at < inside.size() && (isSpace(inside.at(at)) || inside.at(at) == QLatin1Char('/')))
            ++at;
        const int keyStart = at;
        while (at < inside.size() && !isSpace(inside.at(at)) && inside.at(at) != QLatin1Char('='))
            ++at;
        const QString key = inside.mid(keyStart, at - keyStart).toString().toLower();
        while (at < inside.size() && isSpace(inside.at(at)))
            ++at;
        QString value;
        if (at < inside.size() && inside.at(at) == QLatin1Char('=')) {
            ++at;
            while (at < inside.size() && isSpace(inside.at(at)))
                ++at;
            const QChar quote = at < inside.size() ? inside.at(at) : QChar();
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const int end = inside.indexOf(quote, at + 1);
                const int stop = end < 0 ? inside.size() : end;
                value = inside.mid(at + 1, stop - at - 1).toString();
                at = stop + 1;
            } else {
                const int valueStart = at;
                while (at < inside.size() && !isSpace(inside.at(at)))
                    ++at;
                value = inside.mid(valueStart, at - valueStart).toString();
            }
        }
        if (key == QLatin1String("rowspan"))
            tag.rowSpan = spanValue(value, limit);
        else if (key == QLatin1String("colspan"))
            tag.columnSpan = spanValue(value, limit);
        if (at == keyStart)
            ++at;
    }
    return tag;
}

// One table being read: where its cells lie, as the rows' cells and the
// spans reaching down from rows above place them.
class TableReader
{
public:
    explicit TableReader(int limit) : limit(limit) {}

    void startRow()
    {
        endCell();
        ++row;
        cursor = 0;
        rows = std::max(rows, row + 1);
        checkSize();
    }

    void startCell(const Tag &tag)
    {
        endCell();
        if (row < 0)
            startRow();
        if (table.tooLarge)
            return;
        while (cursor < coveredUntil.size() && coveredUntil.at(cursor) > row)
            ++cursor;
        const int end = cursor + tag.columnSpan;
        if (coveredUntil.size() < end)
            coveredUntil.resize(end);
        std::fill(coveredUntil.begin() + cursor, coveredUntil.begin() + end, row + tag.rowSpan);
        cursor = end;
        columns = std::max(columns, end);
        rows = std::max(rows, row + tag.rowSpan);
        cells.append(Cell{row, tag.rowSpan, tag.columnSpan, QString()});
        inCell = true;
        checkSize();
    }

    void addText(const QString &text)
    {
        if (!inCell || table.tooLarge || cells.last().text.size() >= maxCellText)
            return;
        QString &cellText = cells.last().text;
        // White space runs stay one space across the tags between pieces.
        const bool joinedSpace = cellText.endsWith(QLatin1Char(' ')) && text.startsWith(QLatin1Char(' '));
        cellText += joinedSpace ? text.mid(1) : text;
    }

    void endCell()
    {
        if (inCell && !table.tooLarge)
            cells.last().text = cells.last().text.left(maxCellText).trimmed();
        inCell = false;
    }

    OvSpreadsheetTable finish()
    {
        endCell();
        table.rows = rows;
        table.columns = columns;
        if (!table.tooLarge)
            table.html = html();
        return table;
    }

private:
    void checkSize()
    {
        if (qint64(rows) * std::max(columns, 1) > limit || columns > limit)
            table.tooLarge = true;
    }

    QString html() const
    {
        QString out = QStringLiteral("<html><body><table>");
        int at = 0;
        for (int r = 0; r < rows; ++r) {
            out += QLatin1String("<tr>");
            for (; at < cells.size() && cells.at(at).row == r; ++at) {
                const Cell &cell = cells.at(at);
                out += QLatin1String("<td");
                if (cell.rowSpan > 1)
                    out += QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan);
                if (cell.columnSpan > 1)
                    out += QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan);
                out += QLatin1Char('>');
                out += cell.text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
                out += QLatin1String("</td>");
            }
            out += QLatin1String("</tr>");
        }
        out += QLatin1String("</table></body></html>");
        return out;
    }

    // A cell's text beyond this is cut: the table shows short texts.
    static constexpr int maxCellText = 4096;

    int limit;
    OvSpreadsheetTable table;
    QVector<Cell> cells;
    QVector<int> coveredUntil; // per column: the first row no span above covers
    int row = -1;
    int cursor = 0;
    int rows = 0;
    int columns = 0;
    bool inCell = false;
};

int entityEnd(const QStringRef &raw, int at)
{
    for (int end = at + 1; end < raw.size() && end <= at + 10; ++end) {
        if (raw.at(end) == QLatin1Char(';'))
            return end;
    }
    return -1;
}

QString entityText(const QStringRef &name)
{
    static const std::pair<const char *, ushort> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
    };
    for (const auto &entry : named) {
        if (name == QLatin1String(entry.first))
            return QString(QChar(entry.second));
    }
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
        const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t point = code;
            return QString::fromUcs4(&point, 1);
        }
    }
    return QString();
}

} // namespace OvSpreadsheetHtml

QString OvSpreadsheetHtmlTables::decodeText(const QStringRef &raw)
{
    using namespace OvSpreadsheetHtml;
    QString text;
    text.reserve(raw.size());
    bool lastSpace = false;
    for (int at = 0; at < raw.size(); ++at) {
        const QChar c = raw.at(at);
        if (isSpace(c)) {
            if (!lastSpace)
                text += QLatin1Char(' ');
            lastSpace = true;
            continue;
        }
        const int end = c == QLatin1Char('&') ? entityEnd(raw, at) : -1;
        const QString entity = end > 0 ? entityText(raw.mid(at + 1, end - at - 1)) : QString();
        if (entity.isEmpty()) {
            lastSpace = false;
            text += c;
            continue;
        }
        at = end;
        // A white space character written as an entity is white space as well.
        if (entity.size() == 1 && isSpace(entity.at(0))) {
            if (!lastSpace)
                text += QLatin1Char(' ');
            lastSpace = true;
            continue;
        }
        lastSpace = false;
        text += entity;
    }
    return text;
}

QVector<OvSpreadsheetTable> OvSpreadsheetHtmlTables::read(const QString &html, int cellLimit)
{
    using namespace OvSpreadsheetHtml;
    QVector<OvSpreadsheetTable> tables;
    std::unique_ptr<TableReader> table;
    int depth = 0;
    int at = 0;
    while (at < html.size()) {
        const int open = html.indexOf(QLatin1Char('<'), at);
        const int textEnd = open < 0 ? html.size() : open;
        if (table && depth >= 1 && textEnd > at)
            table->addText(decodeText(html.midRef(at, textEnd - at)));
        if (open < 0)
            break;
        if (html.midRef(open, 4) == QLatin1String("<!--")) {
            const int end = html.indexOf(QLatin1String("-->"), open + 4);
            at = end < 0 ? html.size() : end + 3;
            continue;
        }
        const int close = html.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        const Tag tag = parseTag(html.midRef(open + 1, close - open - 1), cellLimit);
        at = close + 1;
        if (!tag.closing && (tag.name == QLatin1String("script") || tag.name == QLatin1String("style"))) {
            const int end = html.indexOf(QLatin1String("</") + tag.name, at, Qt::CaseInsensitive);
            at = end < 0 ? html.size() : end;
            continue;
        }
        if (tag.name == QLatin1String("table")) {
            if (!tag.closing && ++depth == 1)
                table = std::make_unique<TableReader>(cellLimit);
            if (tag.closing && depth > 0 && --depth == 0 && table) {
                tables.append(table->finish());
                table.reset();
            }
            continue;
        }
        if (!table || depth != 1)
            continue;
        if (tag.name == QLatin1String("tr") && !tag.closing)
            table->startRow();
        else if (tag.name == QLatin1String("tr") || tag.name == QLatin1String("td") || tag.name == QLatin1String("th"))
            tag.closing ? table->endCell() : table->startCell(tag);
        else if (tag.name == QLatin1String("br"))
            table->addText(QStringLiteral("\n"));
    }
    if (table)
        tables.append(table->finish());
    return tables;
}

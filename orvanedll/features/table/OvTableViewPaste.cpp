// Paste into the table view: the table's own copy format, the first table
// of HTML (spreadsheets, web pages) and tab-separated text, at the top-left
// cell of the selection. A paste that changes the table is one undo step; a
// refused or empty one leaves no step. Every growth passes the cell limit.
#include "features/table/OvTableView.h"

#include "features/table/OvTableCellLimit.h"
#include "features/table/OvTableCopyData.h"
#include "features/table/OvTableModel.h"

#include "logging/OvLogging.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <numeric>

namespace OvTableViewPasting {

// The text of an HTML table cell: its blocks' texts one after the other;
// a line break inside a block stays a line break.
QString cellText(const QTextTableCell &cell)
{
    QString text;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            text += it.currentBlock().text();
    }
    return text.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

qint64 sizesAfterGrowth(const QVector<int> &sizes, int count, int defaultSize)
{
    const qint64 kept = std::accumulate(sizes.begin(), sizes.end(), qint64(0));
    return kept + qint64(std::max(0, count - sizes.size())) * defaultSize;
}

} // namespace OvTableViewPasting

bool OvTableView::fitsPaste(const QModelIndex &target, int rows, int columns)
{
    using namespace OvTableViewPasting;
    const qint64 bottom = qint64(target.row()) + rows;
    const qint64 right = qint64(target.column()) + columns;
    const qint64 rowsAfter = std::max<qint64>(rowCount(), bottom);
    const qint64 columnsAfter = std::max<qint64>(columnCount(), right);
    const bool grows = rowsAfter > rowCount() || columnsAfter > columnCount();
    if (!OvTableCellLimit::fits(bottom, right) || (grows && !OvTableCellLimit::fits(rowsAfter, columnsAfter))) {
        OvTableCellLimit::refuse(this, tr("单元格数量不能大于2000"));
        return false;
    }
    if (!OvTableCellLimit::checkSide(this, sizesAfterGrowth(rowHeights(), int(rowsAfter), defaultRowHeight()),
                                     tr("表格的高度不能超过%1像素")))
        return false;
    return OvTableCellLimit::checkSide(this, sizesAfterGrowth(columnWidths(), int(columnsAfter), defaultColumnWidth()),
                                       tr("表格的宽度不能超过%1像素"));
}

void OvTableView::growForPaste(const QModelIndex &target, int rows, int columns)
{
    if (rowCount() < target.row() + rows)
        setRowCount(target.row() + rows);
    if (columnCount() < target.column() + columns)
        setColumnCount(target.column() + columns);
}

void OvTableView::paste()
{
    const QItemSelectionRange range = selectionRange();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!range.isValid() || !mime)
        return;
    const QModelIndex target = range.topLeft();
    QSize pasted;
    if (mime->hasFormat(QString::fromLatin1(copyFormat)))
        pasted = pasteCells(mime->data(QString::fromLatin1(copyFormat)), target);
    else if (mime->hasHtml())
        pasted = pasteHtml(mime->html(), target);
    else if (mime->hasText())
        pasted = pasteText(mime->text(), target);
    if (!pasted.isValid())
        return;
    const QModelIndex last = model_->index(target.row() + pasted.height() - 1, target.column() + pasted.width() - 1);
    selectionModel()->select(QItemSelection(target, last), QItemSelectionModel::Select);
}

QSize OvTableView::pasteCells(const QByteArray &bytes, const QModelIndex &target)
{
    OvTableCopyData copied;
    QString error;
    if (!OvTableCopyData::fromBytes(bytes, copied, &error)) {
        qCWarning(lcOrvane) << "table: the copied cells are refused:" << error;
        return QSize();
    }
    const int rows = copied.rowCount();
    const int columns = copied.columnCount();
    if (rows == 0 || columns == 0 || !target.isValid() || !fitsPaste(target, rows, columns))
        return QSize();
    recordEdit([&] {
        growForPaste(target, rows, columns);
        unmergeSpansIn(QRect(target.column(), target.row(), columns, rows));
        for (const QRect &span : copied.spans) {
            const QRect moved = span.translated(target.column(), target.row());
            setSpanRect(moved);
            spans.append(moved);
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QModelIndex index = model_->index(target.row() + row, target.column() + column);
                model_->cells.insert(index, copied.rows.at(row).at(column));
                repaintCell(index);
            }
        }
    });
    return QSize(columns, rows);
}

QSize OvTableView::pasteHtml(const QString &html, const QModelIndex &target)
{
    using namespace OvTableViewPasting;
    if (!target.isValid())
        return QSize();
    if (html.size() >= maxHtmlLength) {
        OvTableCellLimit::refuse(this, tr("内容过大，无法导入！！"));
        return QSize();
    }
    QTextDocument document;
    document.setHtml(html);
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    QTextTable *table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.first());
    if (!table)
        return QSize();
    const int rows = table->rows();
    const int columns = table->columns();
    if (rows == 0 || columns == 0 || !fitsPaste(target, rows, columns))
        return QSize();
    recordEdit([&] {
        growForPaste(target, rows, columns);
        unmergeSpansIn(QRect(target.column(), target.row(), columns, rows));
        QVector<bool> covered(rows * columns, false);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (covered.at(row * columns + column))
                    continue;
                const QTextTableCell cell = table->cellAt(row, column);
                if (!cell.isValid() || cell.row() != row || cell.column() != column)
                    continue;
                const int rowSpan = std::min(cell.rowSpan(), rows - row);
                const int columnSpan = std::min(cell.columnSpan(), columns - column);
                if (rowSpan > 1 || columnSpan > 1) {
                    for (int r = row; r < row + rowSpan; ++r)
                        std::fill_n(covered.begin() + r * columns + column, columnSpan, true);
                    const QRect span(target.column() + column, target.row() + row, columnSpan, rowSpan);
                    setSpanRect(span);
                    spans.append(span);
                }
                // The HTML's own looks are not taken over: the cell holds its text only.
                const QModelIndex index = model_->index(target.row() + row, target.column() + column);
                model_->cells.insert(index, OvTableRoleMap{{Qt::DisplayRole, cellText(cell)}});
                repaintCell(index);
            }
        }
    });
    return QSize(columns, rows);
}

QSize OvTableView::pasteText(const QString &text, const QModelIndex &target)
{
    if (!target.isValid())
        return QSize();
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return QSize();
    const int rows = lines.size();
    const int columns = lines.first().split(QLatin1Char('\t')).size();
    if (!fitsPaste(target, rows, columns))
        return QSize();
    recordEdit([&] {
        growForPaste(target, rows, columns);
        for (int row = 0; row < rows; ++row) {
            // A shorter line leaves the cells after its last field as they were.
            const QStringList fields = lines.at(row).split(QLatin1Char('\t'));
            for (int column = 0; column < std::min(columns, fields.size()); ++column) {
                const QModelIndex index = model_->index(target.row() + row, target.column() + column);
                model_->cells[index].insert(Qt::DisplayRole, fields.at(column));
                repaintCell(index);
            }
        }
    });
    return QSize(columns, rows);
}

// Row and column insertion and deletion in the table view: the cells move
// in the model, and the view keeps the section sizes and merged blocks in
// step. Insertion stays within the cell limit; deletion always leaves one
// row and one column.
#include "features/table/OvTableView.h"

#include "features/table/OvTableCellLimit.h"
#include "features/table/OvTableModel.h"

#include <QHeaderView>

#include <numeric>

namespace OvTableViewStructure {

enum class Axis { Rows, Columns };

// The merged blocks after a section was inserted at `at`.
QList<QRect> spansAfterInsertion(const QList<QRect> &spans, Axis axis, int at)
{
    QList<QRect> moved;
    for (QRect span : spans) {
        const int first = axis == Axis::Rows ? span.top() : span.left();
        const int last = axis == Axis::Rows ? span.bottom() : span.right();
        if (last >= at) {
            if (first >= at)
                span.translate(axis == Axis::Rows ? QPoint(0, 1) : QPoint(1, 0));
            else if (axis == Axis::Rows)
                span.setHeight(span.height() + 1);
            else
                span.setWidth(span.width() + 1);
        }
        moved.append(span);
    }
    return moved;
}

qint64 total(const QVector<int> &sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), qint64(0));
}

} // namespace OvTableViewStructure

bool OvTableView::fitsCellLimit(qint64 rows, qint64 columns)
{
    return OvTableCellLimit::check(this, rows, columns, tr("单元格数量不能大于2000"));
}

bool OvTableView::insertRowBeside(bool before)
{
    using namespace OvTableViewStructure;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    if (!fitsCellLimit(qint64(rowCount()) + 1, columnCount()))
        return false;
    QVector<int> heights = rowHeights();
    if (!OvTableCellLimit::checkSide(this, total(heights) + defaultRowHeight(), tr("表格的高度不能超过%1像素")))
        return false;
    recordEdit([&] {
        const int at = before ? current.row() : current.row() + 1;
        const QVector<int> widths = columnWidths();
        model_->insertRowAt(at);
        heights.insert(at, defaultRowHeight());
        setRowHeights(heights);
        setColumnWidths(widths);
        setCurrentIndex(model_->index(before ? current.row() + 1 : current.row(), current.column()));
        spans = spansAfterInsertion(spans, Axis::Rows, at);
        applySpans();
        emit rowCountChanged_s(rowCount() - 1, rowCount());
    });
    return true;
}

bool OvTableView::insertColumnBeside(bool before)
{
    using namespace OvTableViewStructure;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    if (!fitsCellLimit(rowCount(), qint64(columnCount()) + 1))
        return false;
    QVector<int> widths = columnWidths();
    if (!OvTableCellLimit::checkSide(this, total(widths) + defaultColumnWidth(), tr("表格的宽度不能超过%1像素")))
        return false;
    recordEdit([&] {
        const int at = before ? current.column() : current.column() + 1;
        const QVector<int> heights = rowHeights();
        model_->insertColumnAt(at);
        widths.insert(at, defaultColumnWidth());
        setRowHeights(heights);
        setColumnWidths(widths);
        setCurrentIndex(model_->index(current.row(), before ? current.column() + 1 : current.column()));
        spans = spansAfterInsertion(spans, Axis::Columns, at);
        applySpans();
        emit columnCountChanged_s(columnCount() - 1, columnCount());
    });
    return true;
}

void OvTableView::deleteSelectedRows()
{
    if (rowCount() <= 1)
        return;
    recordEdit([this] {
        const QItemSelectionRange range = selectionRange();
        if (!range.isValid())
            return;
        // The last row always stays, even when the block covers them all.
        // The range's indexes die with the first model reset: keep numbers.
        const int first = range.top();
        const int deleted = std::min(range.height(), rowCount() - 1);
        for (int i = 0; i < deleted; ++i)
            deleteRow(std::min(first, rowCount() - 1));
        emit rowCountChanged_s(rowCount() + deleted, rowCount());
    });
}

void OvTableView::deleteSelectedColumns()
{
    if (columnCount() <= 1)
        return;
    recordEdit([this] {
        const QItemSelectionRange range = selectionRange();
        if (!range.isValid())
            return;
        const int first = range.left();
        const int deleted = std::min(range.width(), columnCount() - 1);
        for (int i = 0; i < deleted; ++i)
            deleteColumn(std::min(first, columnCount() - 1));
        emit columnCountChanged_s(columnCount() + deleted, columnCount());
    });
}

void OvTableView::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    QVector<int> heights = rowHeights();
    const QVector<int> widths = columnWidths();
    heights.remove(row);
    QList<QRect> kept;
    for (QRect span : spans) {
        if (span.top() == row) {
            if (span.height() == 1)
                continue; // its cells go with the row
            // The block's content moves to the cell that becomes its first.
            model_->cells.insert(model_->index(row + 1, span.left()),
                                 model_->cells.value(model_->index(row, span.left())));
            span.setHeight(span.height() - 1);
            if (span.width() == 1 && span.height() == 1)
                continue;
        } else if (span.top() > row) {
            span.translate(0, -1);
        } else if (span.bottom() >= row) {
            span.setHeight(span.height() - 1);
        }
        kept.append(span);
    }
    spans = kept;
    model_->removeRowAt(row);
    setRowHeights(heights);
    setColumnWidths(widths);
    applySpans();
}

void OvTableView::deleteColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    const QVector<int> heights = rowHeights();
    QVector<int> widths = columnWidths();
    widths.remove(column);
    QList<QRect> kept;
    for (QRect span : spans) {
        if (span.left() == column) {
            if (span.width() == 1)
                continue;
            model_->cells.insert(model_->index(span.top(), column + 1),
                                 model_->cells.value(model_->index(span.top(), column)));
            span.setWidth(span.width() - 1);
            if (span.width() == 1 && span.height() == 1)
                continue;
        } else if (span.left() > column) {
            span.translate(-1, 0);
        } else if (span.right() >= column) {
            span.setWidth(span.width() - 1);
        }
        kept.append(span);
    }
    spans = kept;
    model_->removeColumnAt(column);
    setRowHeights(heights);
    setColumnWidths(widths);
    applySpans();
}

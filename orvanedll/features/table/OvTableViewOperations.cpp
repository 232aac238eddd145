// The table view's operations on the table as a whole: the undo grouping,
// counts, default sizes, colours, styles of the selection, the selected
// range and the merged blocks.
#include "features/table/OvTableView.h"

#include "features/table/OvTableModel.h"

#include "undo/OvMirrorRetreat.h"

#include <QHeaderView>

#include <algorithm>

namespace OvTableViewUndo {

// Switches recording back on when the edit ends, by whatever path.
class RecordingPause
{
public:
    explicit RecordingPause(OvMirrorRetreat *stack) : stack(stack), paused(stack->isRecording())
    {
        if (!paused)
            return;
        stack->takeSnapshot();
        stack->setRecording(false);
    }
    ~RecordingPause()
    {
        if (paused)
            stack->setRecording(true);
    }
    RecordingPause(const RecordingPause &) = delete;
    RecordingPause &operator=(const RecordingPause &) = delete;

private:
    OvMirrorRetreat *stack;
    bool paused;
};

} // namespace OvTableViewUndo

void OvTableView::recordEdit(const std::function<void()> &edit)
{
    OvTableViewUndo::RecordingPause pause(undoStack_);
    edit();
}

void OvTableView::startUndoRecording()
{
    undoStack_->setRecording(true);
}

QVector<int> OvTableView::rowHeights() const
{
    QVector<int> heights;
    for (int row = 0; row < rowCount(); ++row)
        heights.append(rowHeight(row));
    return heights;
}

QVector<int> OvTableView::columnWidths() const
{
    QVector<int> widths;
    for (int column = 0; column < columnCount(); ++column)
        widths.append(columnWidth(column));
    return widths;
}

// A model reset gives every section the default size again: the callers put
// the sizes back through these.
void OvTableView::setRowHeights(const QVector<int> &heights)
{
    for (int row = 0; row < std::min(rowCount(), heights.size()); ++row) {
        setRowHeight(row, heights.at(row));
    }
}

void OvTableView::setColumnWidths(const QVector<int> &widths)
{
    for (int column = 0; column < std::min(columnCount(), widths.size()); ++column) {
        setColumnWidth(column, widths.at(column));
    }
}

void OvTableView::removeSpansOutside()
{
    const QRect table(0, 0, columnCount(), rowCount());
    spans.erase(std::remove_if(spans.begin(), spans.end(), [&](const QRect &span) { return !table.contains(span); }),
                spans.end());
    applySpans();
}

void OvTableView::setRowCount(int rows)
{
    recordEdit([&] {
        const int old = rowCount();
        const QVector<int> heights = rowHeights();
        const QVector<int> widths = columnWidths();
        model_->setCounts(rows, columnCount());
        setRowHeights(heights);
        setColumnWidths(widths);
        // Cells beyond the count stay for a later growth; a merged block no
        // longer inside the table is split, so the table stays one a stream
        // can hold.
        removeSpansOutside();
        emit rowCountChanged_s(old, rows);
    });
}

void OvTableView::setColumnCount(int columns)
{
    recordEdit([&] {
        const int old = columnCount();
        const QVector<int> heights = rowHeights();
        const QVector<int> widths = columnWidths();
        model_->setCounts(rowCount(), columns);
        setRowHeights(heights);
        setColumnWidths(widths);
        removeSpansOutside();
        emit columnCountChanged_s(old, columns);
    });
}

void OvTableView::setDefaultRowHeight(int pixels)
{
    recordEdit([&] { verticalHeader()->setDefaultSectionSize(pixels); });
}

void OvTableView::setDefaultColumnWidth(int pixels)
{
    recordEdit([&] { horizontalHeader()->setDefaultSectionSize(pixels); });
}

void OvTableView::setGridColor(const QColor &colour)
{
    recordEdit([&] {
        gridColor_ = colour;
        setStyleSheet(QStringLiteral("gridline-color: rgb(%1,%2,%3);")
                          .arg(colour.red())
                          .arg(colour.green())
                          .arg(colour.blue()));
    });
}

QModelIndexList OvTableView::selectedIndexes() const
{
    return QTableView::selectedIndexes();
}

void OvTableView::applyToSelection(const std::function<void(OvTableModel *, const QModelIndex &)> &change)
{
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty())
        return;
    recordEdit([&] {
        for (const QModelIndex &index : selected) {
            change(model_, index);
            repaintCell(index);
        }
    });
}

void OvTableView::clearSelectedText()
{
    recordEdit([this] {
        const QItemSelectionRange range = selectionRange();
        if (!range.isValid())
            return;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                const QModelIndex index = model_->index(row, column);
                model_->cells[index].insert(Qt::DisplayRole, QString());
                repaintCell(index);
            }
        }
    });
}

QItemSelectionRange OvTableView::selectionRange() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return QItemSelectionRange();
    if (selection.size() == 1)
        return selection.first();
    const QModelIndexList indexes = selection.indexes();
    if (indexes.isEmpty())
        return QItemSelectionRange();
    const QModelIndex first = indexes.first();
    const QModelIndex last = indexes.last();
    return QItemSelectionRange(model_->index(std::min(first.row(), last.row()), std::min(first.column(), last.column())),
                               model_->index(std::max(first.row(), last.row()), std::max(first.column(), last.column())));
}

void OvTableView::applySpans()
{
    clearSpans();
    for (const QRect &span : spans)
        setSpanRect(span);
}

void OvTableView::setSpanRect(const QRect &span)
{
    if (span.width() > 1 || span.height() > 1)
        setSpan(span.y(), span.x(), span.height(), span.width());
}

QList<QRect> OvTableView::spansInside(const QRect &cells) const
{
    QList<QRect> inside;
    for (const QRect &span : spans) {
        if (span.united(cells) == cells)
            inside.append(span);
    }
    return inside;
}

int OvTableView::spanAt(const QModelIndex &cell, QRect *block) const
{
    for (const QRect &span : spans) {
        if (!span.contains(cell.column(), cell.row()))
            continue;
        if (block)
            *block = span;
        return span.topLeft() == QPoint(cell.column(), cell.row()) ? 3 : 2;
    }
    return 1;
}

void OvTableView::unmergeSpansIn(const QRect &cells)
{
    QList<QRect> meeting;
    for (const QRect &span : spans) {
        if (span.intersects(cells))
            meeting.append(span);
    }
    for (const QRect &span : meeting) {
        setSpan(span.y(), span.x(), 1, 1);
        spans.removeOne(span);
    }
}

void OvTableView::mergeOrSplit()
{
    recordEdit([this] {
        const QModelIndexList selected = selectedIndexes();
        if (selected.isEmpty())
            return;
        bool split = false;
        for (const QModelIndex &cell : selected) {
            QRect block;
            if (spanAt(cell, &block) == 3) {
                setSpan(cell.row(), cell.column(), 1, 1);
                spans.removeOne(block);
                split = true;
            }
        }
        if (split)
            return;
        const QModelIndex first = selected.first();
        const QModelIndex last = selected.last();
        const QRect block(first.column(), first.row(), last.column() - first.column() + 1, last.row() - first.row() + 1);
        spans.append(block);
        setSpanRect(block);
        OvTableRoleMap kept;
        for (const QModelIndex &cell : selected) {
            if (kept.isEmpty() && !model_->data(cell, Qt::DisplayRole).toString().isEmpty())
                kept = model_->cells.value(cell);
            model_->cells.remove(cell);
        }
        model_->cells.insert(first, kept);
        repaintCell(first);
    });
}

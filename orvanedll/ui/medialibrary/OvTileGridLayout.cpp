#include "ui/medialibrary/OvTileGridLayout.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Whether the widget sits in a layout under `top` other than `skipped`.
bool inOtherLayout(QLayout *top, const QLayout *skipped, const QWidget *widget)
{
    if (!top || top == skipped)
        return false;
    for (int i = 0; QLayoutItem *item = top->itemAt(i); ++i) {
        if (item->widget() == widget)
            return true;
        if (inOtherLayout(item->layout(), skipped, widget))
            return true;
    }
    return false;
}

} // namespace

OvTileGridLayout::OvTileGridLayout(QWidget *parent) : QLayout(parent)
{
}

OvTileGridLayout::~OvTileGridLayout()
{
    for (const Cell &cell : m_cells)
        delete cell.item;
}

void OvTileGridLayout::setCellSize(const QSize &size)
{
    if (size == m_cell)
        return;
    m_cell = size;
    changed();
}

void OvTileGridLayout::setExtent(int rows, int columns)
{
    if (rows == m_extentRows && columns == m_extentColumns)
        return;
    m_extentRows = rows;
    m_extentColumns = columns;
    changed();
}

bool OvTileGridLayout::isPlaced(QWidget *widget) const
{
    const auto found = m_indexOf.constFind(widget);
    return found != m_indexOf.constEnd() && m_cells.at(*found).row >= 0;
}

void OvTileGridLayout::addWidget(QWidget *widget, int row, int column)
{
    const auto found = m_indexOf.constFind(widget);
    if (found != m_indexOf.constEnd()) {
        Cell &cell = m_cells[*found];
        if (cell.row == row && cell.column == column)
            return;
        cell.row = row;
        cell.column = column;
        if (m_placedOnce)
            place(cell);
        changed();
        return;
    }
    takeChild(widget);
    m_indexOf.insert(widget, m_cells.size());
    m_cells.append({new QWidgetItem(widget), row, column});
    if (m_placedOnce)
        place(m_cells.last());
    changed();
}

// A tile the grid gave back and takes again is a child of the grid's widget
// already and in none of its layouts. Qt's own adding would look for it in
// every cell of the grid, for each tile a scroll brings back; it is only
// told, as Qt tells it, to show once control returns to the event loop.
void OvTileGridLayout::takeChild(QWidget *widget)
{
    QWidget *own = parentWidget();
    if (!own || widget->parentWidget() != own || inOtherLayout(own->layout(), this, widget)) {
        addChildWidget(widget);
        return;
    }
    const bool showLater = own->isVisible()
                           && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
    widget->setAttribute(Qt::WA_LaidOut);
    if (showLater)
        QMetaObject::invokeMethod(widget, "_q_showIfNotHidden", Qt::QueuedConnection);
}

void OvTileGridLayout::removeWidget(QWidget *widget)
{
    const int index = indexOf(widget);
    if (index >= 0)
        delete takeAt(index);
}

void OvTileGridLayout::leaveOut(QWidget *widget)
{
    const auto found = m_indexOf.constFind(widget);
    if (found == m_indexOf.constEnd() || m_cells.at(*found).row < 0)
        return;
    m_cells[*found].row = m_cells[*found].column = -1;
    changed();
}

void OvTileGridLayout::addItem(QLayoutItem *item)
{
    // A cell after the last one of the first row.
    int column = 0;
    for (const Cell &cell : m_cells)
        if (cell.row == 0)
            column = std::max(column, cell.column + 1);
    if (QWidget *widget = item->widget())
        m_indexOf.insert(widget, m_cells.size());
    m_cells.append({item, 0, column});
    changed();
}

QLayoutItem *OvTileGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells.at(index).item : nullptr;
}

QLayoutItem *OvTileGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_cells.size())
        return nullptr;
    // The last cell takes the freed index, so no other index moves.
    QLayoutItem *item = m_cells.at(index).item;
    m_indexOf.remove(item->widget());
    if (index != m_cells.size() - 1) {
        m_cells[index] = m_cells.last();
        if (QWidget *moved = m_cells.at(index).item->widget())
            m_indexOf[moved] = index;
    }
    m_cells.removeLast();
    changed();
    return item;
}

int OvTileGridLayout::indexOf(QWidget *widget) const
{
    return m_indexOf.value(widget, -1);
}

void OvTileGridLayout::getItemPosition(int index, int *row, int *column, int *rowSpan, int *columnSpan) const
{
    if (index < 0 || index >= m_cells.size())
        return;
    *row = m_cells.at(index).row;
    *column = m_cells.at(index).column;
    *rowSpan = *columnSpan = 1;
}

int OvTileGridLayout::extentRows() const
{
    if (m_rows < 0) {
        m_rows = m_extentRows;
        m_columns = m_extentColumns;
        for (const Cell &cell : m_cells) {
            m_rows = std::max(m_rows, cell.row + 1);
            m_columns = std::max(m_columns, cell.column + 1);
        }
    }
    return m_rows;
}

int OvTileGridLayout::extentColumns() const
{
    extentRows();
    return m_columns;
}

QSize OvTileGridLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int rows = extentRows(), columns = extentColumns();
    const int gap = std::max(0, spacing());
    const int width = columns > 0 ? columns * m_cell.width() + (columns - 1) * gap : 0;
    const int height = rows > 0 ? rows * m_cell.height() + (rows - 1) * gap : 0;
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize OvTileGridLayout::minimumSize() const
{
    return sizeHint();
}

QRect OvTileGridLayout::cellRect(int row, int column) const
{
    const QMargins margins = contentsMargins();
    const int gap = std::max(0, spacing());
    const QPoint origin = m_placedAt + QPoint(margins.left(), margins.top());
    return QRect(origin.x() + column * (m_cell.width() + gap), origin.y() + row * (m_cell.height() + gap),
                 m_cell.width(), m_cell.height());
}

void OvTileGridLayout::place(const Cell &cell) const
{
    // A hidden widget is placed too: it shows at its cell, and a hidden
    // widget's move costs no event.
    QWidget *widget = cell.item->widget();
    if (!widget || cell.row < 0)
        return;
    const QRect area = cellRect(cell.row, cell.column);
    const QSize size = widget->size().boundedTo(area.size());
    const QRect target(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                       size.width(), size.height());
    if (widget->geometry() != target)
        widget->setGeometry(target);
}

void OvTileGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Placements go to their cells at once, and the cells hang from the
    // area's corner: an area grown or shrunk below needs no pass.
    const QMargins margins = contentsMargins();
    if (m_placedOnce && rect.topLeft() == m_placedAt && m_cell == m_placedCell && margins == m_placedMargins
        && spacing() == m_placedSpacing)
        return;
    m_placedOnce = true;
    m_placedAt = rect.topLeft();
    m_placedCell = m_cell;
    m_placedMargins = margins;
    m_placedSpacing = spacing();
    for (const Cell &cell : m_cells)
        place(cell);
}

void OvTileGridLayout::changed()
{
    m_rows = m_columns = -1;
    if (m_changing > 0)
        m_changed = true;
    else
        QLayout::invalidate();
}

void OvTileGridLayout::beginChanges()
{
    ++m_changing;
}

void OvTileGridLayout::endChanges()
{
    if (--m_changing == 0 && std::exchange(m_changed, false))
        QLayout::invalidate();
}


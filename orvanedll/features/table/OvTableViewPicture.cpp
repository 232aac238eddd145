// The table view's picture: its grid in the grid colour and every cell
// through the delegate, off screen, without selection marks.
#include "features/table/OvTableView.h"

#include "features/table/OvTableModel.h"

#include <QHeaderView>
#include <QPainter>

QImage OvTableView::renderRange(const QItemSelectionRange &range, QRect &rect) const
{
    int dx = 0, dy = 0;
    if (rect.isValid()) {
        dx = horizontalOffset() - rect.left() + 1;
        dy = verticalOffset() - rect.top() + 1;
    } else {
        rect = visualRegionForSelection(QItemSelection(range.topLeft(), range.bottomRight())).boundingRect();
        dx = 1 - rect.left();
        dy = 1 - rect.top();
    }
    QImage picture(rect.width() + 1, rect.height() + 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(QPen(QBrush(gridColor_), 1, Qt::PenStyle(gridStyle()), Qt::SquareCap, Qt::BevelJoin));
    int y = 0;
    painter.drawLine(0, y, picture.width(), y);
    for (int row = range.top(); row <= range.bottom(); ++row) {
        y += rowHeight(row);
        painter.drawLine(0, y, picture.width(), y);
    }
    int x = 0;
    painter.drawLine(x, 0, x, picture.height());
    for (int column = range.left(); column <= range.right(); ++column) {
        x += columnWidth(column);
        painter.drawLine(x, 0, x, picture.height());
    }
    QStyleOptionViewItem option = viewOptions();
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
            const QModelIndex index = model_->index(row, column);
            const int place = spanAt(index);
            if (place == 2)
                continue; // inside a merged block: its first cell paints it
            option.rect = visualRect(index).translated(dx, dy);
            if (place == 3)
                painter.fillRect(option.rect, Qt::white);
            itemDelegate()->paint(&painter, option, index);
        }
    }
    return picture;
}

QImage OvTableView::renderTable() const
{
    const QItemSelectionRange range(model_->index(0, 0), model_->index(rowCount() - 1, columnCount() - 1));
    QRect rect(0, 0, horizontalHeader()->length(), verticalHeader()->length());
    return renderRange(range, rect);
}

#pragma once
// A list whose items the user reorders by drag and drop; each move is
// reported as (from, to) rows so that the owner can reorder its own data.
#include <QListWidget>

namespace OvUILIB {

class OvOrderListWidget : public QListWidget
{
    Q_OBJECT
public:
    using QAbstractItemView::DropIndicatorPosition;
    using QAbstractItemView::AboveItem;
    using QAbstractItemView::BelowItem;
    using QAbstractItemView::OnItem;
    using QAbstractItemView::OnViewport;

    explicit OvOrderListWidget(QWidget *parent = nullptr);

    // The row a dragged item gets after the move, dropped from `from` onto
    // row `to` at `position`; -1 when the drop is ignored.
    static int targetRow(int from, int to, DropIndicatorPosition position);

signals:
    void itemPosChanged(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int fromRow = -1;
    int toRow = -1;
};

}

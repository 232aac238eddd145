#pragma once
// The tree of the media list: rows with folders that unfold in place, drags
// of the selected rows in the media drag format, and Page Up / Page Down
// turning the pages of an office document row. Drags over it go on to the
// list container, which marks and takes them.
#include <QPoint>
#include <QTreeWidget>

class OvMediaItemDelegate;
class OvMediaListItemWidget;

class OvMediaTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 32;
    static constexpr int headerHeight = 35;

    explicit OvMediaTreeWidget(QWidget *parent = nullptr);

    OvMediaItemDelegate *delegate() const { return m_delegate; }
    // What the press of a lost item's row asks the library to check again.
    static void recheckPressedItem(QTreeWidgetItem *item);

signals:
    void itemTextEditFinished(QTreeWidgetItem *item, int column, QString &text);

public slots:
    void onItemDoubleClickedSlot(QTreeWidgetItem *item, int column);
    // The selected rows in tree order.
    QList<OvMediaListItemWidget *> getSelectedItems() const;
    // Whether `row` lies below `ancestor`.
    bool isSubNode(const QTreeWidgetItem *ancestor, const QTreeWidgetItem *row) const;
    // Where a drop at `pos` on the item's rectangle goes: 0 nowhere, 1
    // above, 2 into (folders only), 3 below.
    int getLineInFolderItemModel(QTreeWidgetItem *item, const QRect &rect, const QPoint &pos) const;
    bool isItemVisible(QTreeWidgetItem *item) const;
    // Takes every child row out of the item, all the way down.
    void clearItemsRelation(QTreeWidgetItem *item);
    void onItemEditFinished(QWidget *editor);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    void beginDrag();

    OvMediaItemDelegate *m_delegate = nullptr;
    QPoint m_pressPoint;
};

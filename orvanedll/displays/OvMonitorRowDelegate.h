#pragma once
// Paints the rows of the output and screen editor's two lists: each row's
// name, a delete button and, for outputs, a visibility toggle. The buttons
// are painted with their normal, hovered and pressed looks and hit-tested
// on the list's viewport, so a list holds no widget per row and a row costs
// nothing until it comes into view. A row keeps its record's id in
// Qt::UserRole, its name in Qt::ToolTipRole, and its looks in the roles
// below.
#include <QStyledItemDelegate>

class QListWidget;

class OvMonitorRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Role { VisibleRole = Qt::UserRole + 1, SelectedRole };
    enum Part { NoPart, RowBody, VisibilityButton, DeleteButton };

    OvMonitorRowDelegate(QListWidget *list, bool screens);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where a part sits in a row of the viewport; empty when rows have none.
    QRect partRect(const QRect &row, Part part) const;
    Part partAt(const QPoint &point, int *id = nullptr) const;
    bool isScreens() const { return m_screens; }
    // The tool tip a part of a row shows.
    QString partTip(const QModelIndex &index, Part part) const;

signals:
    void rowClicked(int id);
    void deleteClicked(int id);
    void visibilityClicked(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mouseEvent(QEvent *event);
    void setHover(const QModelIndex &index, Part part);
    void paintButton(QPainter *painter, const QModelIndex &index, const QRect &row, Part part) const;

    QListWidget *m_list = nullptr;
    bool m_screens = false;
    QPersistentModelIndex m_hovered;
    Part m_hoveredPart = NoPart;
    QPersistentModelIndex m_pressed;
    Part m_pressedPart = NoPart;
};

#pragma once
// Paints and edits the cells of the table view. Cells are painted as
// unselected, so their own colours stay visible, with a translucent blue
// over the selected ones; role 257 turns wrapping on per cell. The in-place
// editor takes the cell's font, colours and alignment, all read through the
// model's data, so a fresh cell edits centred as it paints. beforeEditDone
// comes once per committed edit, before the model changes, for the view's
// undo snapshot.
#include <QItemDelegate>

class OvTableModel;

class OvTableDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    static constexpr int wrapRole = Qt::UserRole + 1;

    OvTableDelegate(OvTableModel *model, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The editor's style sheet for a cell: its colours and font.
    QString editorStyleSheet(const QModelIndex &index, const QFont &fallback) const;

signals:
    void beforeEditDone();

private:
    OvTableModel *tableModel;
};

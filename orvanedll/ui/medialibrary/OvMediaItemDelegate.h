#pragma once
// The painting and editing of the media list's rows: the focus frame left
// out, a selected row keeping its own text colour, the row height from the
// list's hook (0 hides a row), an extra painter after the type column, and
// a plain line editor for renames that leaves a file suffix unselected.
#include <QStyledItemDelegate>

#include <functional>

class OvMediaItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using RowHeightHook = std::function<void(int &height, const QStyleOptionViewItem &option, const QModelIndex &index)>;
    using ColumnPainter = std::function<void(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index)>;

    explicit OvMediaItemDelegate(QObject *parent = nullptr);

    void setRowHeightHook(RowHeightHook hook) { m_rowHeight = std::move(hook); }
    void setColumnPainter(ColumnPainter painter) { m_columnPainter = std::move(painter); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // How much of a name the editor selects: up to the last ".", or all.
    static int selectedNameLength(const QString &name);

signals:
    void editFinished();

private:
    RowHeightHook m_rowHeight;
    ColumnPainter m_columnPainter;
};

#pragma once
// An item delegate whose painting and editing steps can each be replaced by a
// closure; an empty closure keeps the base behaviour. Ready-made: plain rows,
// active selection without focus frames, and striped dark rows.
#include <QItemDelegate>
#include <functional>

class OvItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using EditorFactory = std::function<QWidget *(QWidget *, const QStyleOptionViewItem &, const QModelIndex &)>;

    explicit OvItemDelegate(QObject *parent = nullptr);

    std::function<void(QStyleOptionViewItem &)> optionAdjuster;
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &)> paintHandler;
    EditorFactory editorFactory;
    std::function<bool(QWidget *, QAbstractItemModel *, const QModelIndex &)> modelDataHandler;
    std::function<bool(QWidget *, const QStyleOptionViewItem &, const QModelIndex &)> editorGeometryHandler;
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &)> rowBackgroundPainter;
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QRect &, Qt::CheckState)> checkPainter;
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QRect &, const QPixmap &)> decorationPainter;
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QRect &, const QString &)> displayPainter;
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QRect &)> focusPainter;

    static OvItemDelegate *createPlain();
    static OvItemDelegate *createActive();
    static OvItemDelegate *create(int textIndent);
    static EditorFactory baseEditorFactory(OvItemDelegate *delegate);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Public so that closures (the striped configuration) can call them.
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;
    void drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                        const QPixmap &pixmap) const override;
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;
    void drawCheck(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                   Qt::CheckState state) const override;
    void drawBaseBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        drawBackground(painter, option, index);
    }

private:
    QWidget *baseCreateEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        return QItemDelegate::createEditor(parent, option, index);
    }
};

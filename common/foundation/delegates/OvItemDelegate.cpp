#include "delegates/OvItemDelegate.h"

#include <QPainter>

OvItemDelegate::OvItemDelegate(QObject *parent) : QItemDelegate(parent) {}

void OvItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem adjusted(option);
    if (optionAdjuster)
        optionAdjuster(adjusted);
    if (paintHandler)
        paintHandler(painter, adjusted, index);
    else
        QItemDelegate::paint(painter, adjusted, index);
}

QWidget *OvItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return editorFactory ? editorFactory(parent, option, index) : QItemDelegate::createEditor(parent, option, index);
}

void OvItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (!modelDataHandler || modelDataHandler(editor, model, index))
        QItemDelegate::setModelData(editor, model, index);
}

void OvItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!editorGeometryHandler || editorGeometryHandler(editor, option, index))
        QItemDelegate::updateEditorGeometry(editor, option, index);
}

void OvItemDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                 const QString &text) const
{
    if (displayPainter)
        displayPainter(painter, option, rect, text);
    else
        QItemDelegate::drawDisplay(painter, option, rect, text);
}

void OvItemDelegate::drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                    const QPixmap &pixmap) const
{
    if (decorationPainter)
        decorationPainter(painter, option, rect, pixmap);
    else
        QItemDelegate::drawDecoration(painter, option, rect, pixmap);
}

void OvItemDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const
{
    if (focusPainter)
        focusPainter(painter, option, rect);
    else
        QItemDelegate::drawFocus(painter, option, rect);
}

void OvItemDelegate::drawCheck(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                               Qt::CheckState state) const
{
    if (checkPainter)
        checkPainter(painter, option, rect, state);
    else
        QItemDelegate::drawCheck(painter, option, rect, state);
}

OvItemDelegate *OvItemDelegate::createPlain()
{
    auto *delegate = new OvItemDelegate;
    delegate->optionAdjuster = [](QStyleOptionViewItem &option) {
        option.state &= ~QStyle::State(0xa100);  // selected, mouse over, has focus
    };
    return delegate;
}

OvItemDelegate *OvItemDelegate::createActive()
{
    auto *delegate = new OvItemDelegate;
    delegate->optionAdjuster = [](QStyleOptionViewItem &option) { option.state |= QStyle::State_Active; };
    delegate->focusPainter = [](QPainter *, const QStyleOptionViewItem &, const QRect &) {};
    return delegate;
}

OvItemDelegate *OvItemDelegate::create(int textIndent)
{
    OvItemDelegate *delegate = createActive();
    delegate->rowBackgroundPainter = [](QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) {
        QColor colour;
        if (option.state & QStyle::State_Selected)
            colour = QColor(QStringLiteral("#223D5D"));
        else
            colour = QColor(index.row() % 2 ? QStringLiteral("#3c3d41") : QStringLiteral("#2a2a2b"));
        painter->fillRect(option.rect, colour);
    };
    delegate->paintHandler = [delegate, textIndent](QPainter *painter, const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) {
        if (delegate->rowBackgroundPainter)
            delegate->rowBackgroundPainter(painter, option, index);
        else
            delegate->drawBaseBackground(painter, option, index);
        const QRect textRect = option.rect.adjusted(textIndent, 0, 0, 0);
        QStyleOptionViewItem unselected(option);
        unselected.state &= ~QStyle::State_Selected;
        delegate->drawDisplay(painter, unselected, textRect, index.data(Qt::DisplayRole).toString());
    };
    return delegate;
}

OvItemDelegate::EditorFactory OvItemDelegate::baseEditorFactory(OvItemDelegate *delegate)
{
    return [delegate](QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) {
        return delegate->baseCreateEditor(parent, option, index);
    };
}

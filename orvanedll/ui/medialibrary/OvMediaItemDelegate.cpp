#include "ui/medialibrary/OvMediaItemDelegate.h"

#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace {
const char *filledProperty = "ovNameFilled";
} // namespace

OvMediaItemDelegate::OvMediaItemDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

void OvMediaItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem look(option);
    look.state &= ~QStyle::State_HasFocus;
    if (look.state & QStyle::State_Selected) {
        const QVariant own = index.data(Qt::ForegroundRole);
        if (own.canConvert<QBrush>())
            look.palette.setBrush(QPalette::HighlightedText, own.value<QBrush>());
    }
    QStyledItemDelegate::paint(painter, look, index);
    if (index.column() == 1 && m_columnPainter)
        m_columnPainter(painter, look, index);
}

QSize OvMediaItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    int height = size.height();
    if (m_rowHeight)
        m_rowHeight(height, option, index);
    size.setHeight(height);
    return size;
}

QWidget *OvMediaItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return new QLineEdit(parent);
}

int OvMediaItemDelegate::selectedNameLength(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name.size() : dot;
}

void OvMediaItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // The view hands the data again whenever the row changes (a new
    // picture, a state); what the operator is typing stays.
    if (!line || line->property(filledProperty).toBool())
        return;
    line->setProperty(filledProperty, true);
    const QString name = index.data(Qt::EditRole).toString();
    line->setText(name);
    // The view selects the whole text once the editor is open; the suffix
    // is left out after that.
    const int length = selectedNameLength(name);
    QTimer::singleShot(0, line, [line, length] { line->setSelection(0, length); });
}

void OvMediaItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

void OvMediaItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

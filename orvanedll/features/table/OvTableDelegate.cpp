#include "features/table/OvTableDelegate.h"

#include "features/table/OvTableModel.h"

#include "invoker/InvokerHelper.h"

#include <QBrush>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace OvTableDelegateDrawing {

// A colour, or a solid brush's colour; anything else gives an invalid one.
QColor colourOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.userType() == QMetaType::QBrush)
        return value.value<QBrush>().color();
    return QColor();
}

// The components in decimal, an invalid colour as 0, 0, 0.
QString rgb(const QColor &colour, const QString &separator)
{
    const QColor c = colour.isValid() ? colour : QColor(0, 0, 0);
    return QString::number(c.red()) + separator + QString::number(c.green()) + separator + QString::number(c.blue());
}

} // namespace OvTableDelegateDrawing

OvTableDelegate::OvTableDelegate(OvTableModel *model, QObject *parent) : QItemDelegate(parent), tableModel(model) {}

void OvTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool wrap = tableModel->data(index, wrapRole).toBool();
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_Selected;
    if (wrap)
        plain.features |= QStyleOptionViewItem::WrapText;
    else
        plain.features &= ~QStyleOptionViewItem::WrapText;
    QItemDelegate::paint(painter, plain, index);
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(165, 207, 241, 128));
}

QString OvTableDelegate::editorStyleSheet(const QModelIndex &index, const QFont &fallback) const
{
    using namespace OvTableDelegateDrawing;
    const QVariant fontValue = tableModel->data(index, Qt::FontRole);
    const QFont font = fontValue.isValid() ? (fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : QFont()) : fallback;
    const QColor text = colourOf(tableModel->data(index, Qt::ForegroundRole));
    const QColor back = colourOf(tableModel->data(index, Qt::BackgroundRole));
    return QStringLiteral("color: rgb(%1);").arg(rgb(text, QStringLiteral(","))) +
           QStringLiteral("background-color: rgb(%1);").arg(rgb(back, QStringLiteral(", "))) +
           QStringLiteral("font:%1pt \"%2\";").arg(font.pointSize()).arg(font.family());
}

QWidget *OvTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const QVariant alignment = tableModel->data(index, Qt::TextAlignmentRole);
        line->setAlignment(Qt::Alignment(alignment.isValid() ? alignment.toInt() : 0x41));
        line->setStyleSheet(editorStyleSheet(index, parent ? parent->font() : QFont()));
    }
    return editor;
}

void OvTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    line->setText(tableModel->data(index, Qt::DisplayRole).toString());
    // The view selects the text once it has opened the editor; clear that
    // afterwards so typing goes on at the cursor.
    QPointer<QLineEdit> opened(line);
    InvokerHelper::postAction(InvokerHelper::instance(), [opened] {
        if (opened)
            opened->deselect();
    });
}

void OvTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    emit const_cast<OvTableDelegate *>(this)->beforeEditDone();
    QItemDelegate::setModelData(editor, model, index);
}

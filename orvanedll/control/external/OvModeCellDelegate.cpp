#include "control/external/OvModeCellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
// As the selectors sit in their cells: 96 px wide, their text inset.
constexpr int selectorWidth = 96;
constexpr int textInset = 4;
constexpr int arrowSize = 8;
} // namespace

OvModeCellDelegate::OvModeCellDelegate(int modeRole, std::function<bool()> enabled, QObject *parent)
    : QStyledItemDelegate(parent), m_modeRole(modeRole), m_enabled(std::move(enabled))
{
}

QStringList OvModeCellDelegate::modeNames()
{
    // The editors' own texts, translated where they were.
    static const char *const names[] = {QT_TRANSLATE_NOOP("OvMappingEditorBase", "当前模式"),
                                        QT_TRANSLATE_NOOP("OvMappingEditorBase", "实时模式"),
                                        QT_TRANSLATE_NOOP("OvMappingEditorBase", "预编辑模式")};
    QStringList translated;
    for (const char *name : names)
        translated << QCoreApplication::translate("OvMappingEditorBase", name);
    return translated;
}

void OvModeCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant mode = index.data(m_modeRole);
    // A real selector, see-through, shows its own text.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!mode.isValid() || (view && view->indexWidget(index)))
        return;
    const QStringList names = modeNames();
    const int chosen = mode.toInt() >= 0 && mode.toInt() < names.size() ? mode.toInt() : 0;
    const QRect box(option.rect.left(), option.rect.top(), qMin(selectorWidth, option.rect.width()), option.rect.height());
    const bool on = m_enabled && m_enabled();
    QStyleOption arrow;
    arrow.rect = QRect(box.right() - arrowSize - textInset, box.center().y() - arrowSize / 2, arrowSize, arrowSize);
    arrow.palette = option.palette;
    arrow.state = on ? QStyle::State_Enabled : QStyle::State_None;
    painter->save();
    painter->setPen(option.palette.color(on ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter->drawText(box.adjusted(textInset, 0, -arrowSize - 2 * textInset, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      names.at(chosen));
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
    painter->restore();
}

#include "ui/programeditor/OvProgramLibRowDelegate.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvProgramListItemWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"

#include "widgets/OvToolButton.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

using OvUILIB::OvToolButton;

OvProgramLibRowDelegate::OvProgramLibRowDelegate(OvProgramListItemWidget *folder, OvContainerList *list)
    : QStyledItemDelegate(list), m_folder(folder), m_list(list)
{
    // Rows that come or go move the one under the pointer: the next move
    // finds it again.
    // The list repaints its rows after such a change.
    const auto forgetHover = [this] {
        m_hoveredRow = -1;
        forgetHoveredShown();
        m_litOnScreen.clear();
    };
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, forgetHover);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, forgetHover);
    connect(list->model(), &QAbstractItemModel::rowsMoved, this, forgetHover);
    connect(list->model(), &QAbstractItemModel::layoutChanged, this, forgetHover);
}

void OvProgramLibRowDelegate::forgetHoveredShown()
{
    m_hoveredShownRow = -1;
    m_hoveredShown = nullptr;
}

void OvProgramLibRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // A row comes into being when it is first painted.
    OvProgreamListDispItem *row = m_folder->rowOf(m_list->entryOf(index));
    if (!row)
        return;
    const bool hovered = index.row() == m_hoveredRow;
    if (hovered && !m_litOnScreen.contains(index.row()))
        m_litOnScreen.append(index.row());
    const bool lit = (option.state & QStyle::State_Selected) || hovered;
    painter->save();
    painter->setFont(option.font);
    row->paintRow(*painter, option.rect, lit, m_hovered, m_pressed);
    painter->restore();
}

OvProgreamListDispItem *OvProgramLibRowDelegate::rowAt(const QPoint &point, QRect *place) const
{
    QListWidgetItem *entry = m_list->itemAt(point);
    OvProgreamListDispItem *row = entry ? m_folder->rowOf(entry) : nullptr;
    if (row && place)
        *place = m_list->visualItemRect(entry);
    return row;
}

OvToolButton *OvProgramLibRowDelegate::buttonAt(const QPoint &point, QRect *place) const
{
    QRect rowPlace;
    OvProgreamListDispItem *row = rowAt(point, &rowPlace);
    if (!row)
        return nullptr;
    if (place)
        *place = rowPlace;
    return row->buttonAt(rowPlace, point);
}

void OvProgramLibRowDelegate::setHovered(OvToolButton *button, const QRect &place)
{
    if (button == m_hovered)
        return;
    m_hovered = button;
    m_hoveredPlace = button ? place : QRect();
    repaintHoverSoon();
}

void OvProgramLibRowDelegate::repaintHoverSoon()
{
    if (m_hoverRepaintDue)
        return;
    m_hoverRepaintDue = true;
    QMetaObject::invokeMethod(this, &OvProgramLibRowDelegate::repaintHover, Qt::QueuedConnection);
}

void OvProgramLibRowDelegate::repaintHover()
{
    m_hoverRepaintDue = false;
    // The rows shown lit go dark, the hovered one lights; a row whose
    // button changed its look is among them.
    const QVector<int> shown = std::exchange(m_litOnScreen, {});
    if (shown.size() == 1 && shown.first() != m_hoveredRow)
        moveLitRow(shown.first(), m_hoveredRow);
    else {
        for (int row : shown)
            updateRow(row);
        if (!shown.contains(m_hoveredRow))
            updateRow(m_hoveredRow);
    }
}

void OvProgramLibRowDelegate::updateRow(int row) const
{
    if (row >= 0)
        m_list->viewport()->update(m_folder->entryRect(row));
}

void OvProgramLibRowDelegate::moveLitRow(int from, int to) const
{
    // The pointer mostly passes to a neighbouring row: both repaint through
    // one update, and each update walks up to the window to be marked.
    if (from >= 0 && to >= 0 && qAbs(from - to) == 1) {
        const QRect both = m_folder->entryRect(from) | m_folder->entryRect(to);
        if (both.height() <= 2 * OvProgreamListDispItem::rowHeight)
            return m_list->viewport()->update(both);
    }
    updateRow(from);
    updateRow(to);
}

void OvProgramLibRowDelegate::hoverAt(const QPoint &point)
{
    const int row = m_folder->entryRowAt(point);
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        repaintHoverSoon();
    }
    // A button lights only on a row already painted (so made); the row is
    // looked up once for all the moves over it.
    if (row != m_hoveredShownRow || !m_hoveredShown) {
        m_hoveredShownRow = row;
        m_hoveredShown = row >= 0 ? m_folder->madeRowOf(m_list->item(row)) : nullptr;
    }
    if (!m_hoveredShown)
        return setHovered(nullptr, QRect());
    const QRect rowPlace = m_folder->entryRect(row);
    setHovered(m_hoveredShown->buttonAt(rowPlace, point), rowPlace);
}

bool OvProgramLibRowDelegate::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Taken here: the view's own hover bookkeeping looks the entry up
        // with its full item options on every move.
        hoverAt(static_cast<QHoverEvent *>(event)->pos());
        return true;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        hoverAt(QPoint(-1, -1));
        return event->type() == QEvent::HoverLeave;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QRect place;
        OvToolButton *button = mouse->button() == Qt::LeftButton ? buttonAt(mouse->pos(), &place) : nullptr;
        if (!button)
            return false;
        // As on a real button: the press is the button's alone.
        if (button->isEnabled()) {
            m_pressed = button;
            m_list->viewport()->update(place);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        QRect place;
        OvToolButton *pressed = m_pressed;
        m_pressed = nullptr;
        OvToolButton *under = buttonAt(mouse->pos(), &place);
        m_list->viewport()->update(place);
        if (under == pressed && pressed->isEnabled())
            pressed->click();
        return true;
    }
    default:
        return false;
    }
}

bool OvProgramLibRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QRect place;
    OvProgreamListDispItem *row = rowAt(event->pos(), &place);
    if (!row)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The button's tip over a button, the row's name over the rest.
    OvToolButton *button = row->buttonAt(place, event->pos());
    const QString tip = button ? button->toolTip() : row->nameLabel()->toolTip();
    QToolTip::showText(event->globalPos(), tip, view->viewport(), place);
    return true;
}

#include "ui/programeditor/OvProgramLibRowDelegate.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvProgramListItemWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"

#include "widgets/OvToolButton.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <utility>

using OvUILIB::OvToolButton;

OvProgramLibRowDelegate::OvProgramLibRowDelegate(OvContainerListViewWidget *page, OvContainerList *list)
    : QStyledItemDelegate(list),
      m_page(page),
      m_list(list),
      m_viewport(list->viewport()),
      m_verticalBar(list->verticalScrollBar()),
      m_horizontalBar(list->horizontalScrollBar())
{
    // Entries that come or go move the one under the pointer: the next move
    // finds it again. The list repaints its entries after such a change.
    const auto forgetHover = [this] {
        m_hoveredRow = -1;
        forgetHoveredShown();
        m_litOnScreen.clear();
        m_placesDue = true;
    };
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, forgetHover);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, forgetHover);
    connect(list->model(), &QAbstractItemModel::rowsMoved, this, forgetHover);
    connect(list->model(), &QAbstractItemModel::layoutChanged, this, forgetHover);
    connect(list->model(), &QAbstractItemModel::modelReset, this, forgetHover);
    // A new height (a folder opened or closed) moves the entries below.
    connect(list->model(), &QAbstractItemModel::dataChanged, this, [this] { m_placesDue = true; });
}

void OvProgramLibRowDelegate::placeEntries() const
{
    m_placesDue = false;
    m_lastPlace = -1;
    m_places.clear();
    m_places.reserve(m_list->count());
    // As the list lays them out: one column, no spacing, hidden entries
    // take no room.
    int top = 0;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *entry = m_list->item(row);
        if (entry->isHidden())
            continue;
        const int bottom = top + entry->sizeHint().height();
        OvProgramListItemWidget *folder = m_page->folderOfEntry(entry);
        m_places.append({top, bottom, row, folder, folder && folder->outerEntry() == entry});
        top = bottom;
    }
}

int OvProgramLibRowDelegate::placeOf(int y) const
{
    const auto holds = [this, y](int at) {
        return at >= 0 && at < m_places.size() && y >= m_places.at(at).top && y < m_places.at(at).bottom;
    };
    // The pointer mostly stays on its entry or passes to a neighbour.
    for (int near : {m_lastPlace, m_lastPlace + 1, m_lastPlace - 1})
        if (holds(near))
            return m_lastPlace = near;
    const auto after = std::upper_bound(m_places.cbegin(), m_places.cend(), y,
                                        [](int at, const Place &place) { return at < place.top; });
    const int at = int(after - m_places.cbegin()) - 1;
    if (!holds(at))
        return -1;
    return m_lastPlace = at;
}

int OvProgramLibRowDelegate::rowAtPoint(const QPoint &point, QRect *place) const
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= m_viewport->width() || point.y() >= m_viewport->height())
        return -1;
    if (m_placesDue)
        placeEntries();
    const int offset = m_verticalBar->value();
    const int at = placeOf(point.y() + offset);
    if (at < 0)
        return -1;
    const Place &found = m_places.at(at);
    if (place) {
        const int width = qMax(m_viewport->width(), OvContainerListViewWidget::narrowestFolder);
        *place = QRect(-m_horizontalBar->value(), found.top - offset, width, found.bottom - found.top);
    }
    return found.row;
}

void OvProgramLibRowDelegate::forgetHoveredShown()
{
    m_hoveredShownRow = -1;
    m_hoveredShown = nullptr;
    m_hoveredHead = nullptr;
    m_arrowHovered = false;
}

void OvProgramLibRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The places the pointer finds the entries in are worked out with the
    // paint that first shows them, not on the move that first needs them.
    if (m_placesDue)
        placeEntries();
    QListWidgetItem *entry = m_list->entryOf(index);
    OvProgramListItemWidget *folder = m_page->folderOfEntry(entry);
    if (!folder)
        return;
    const bool hovered = index.row() == m_hoveredRow;
    if (hovered && !m_litOnScreen.contains(index.row()))
        m_litOnScreen.append(index.row());
    painter->save();
    if (entry == folder->outerEntry()) {
        folder->paintHead(*painter, option.rect, hovered, hovered && m_arrowHovered);
        painter->restore();
        return;
    }
    // A row comes into being when it is first painted.
    if (OvProgreamListDispItem *row = folder->rowOf(entry)) {
        const bool lit = (option.state & QStyle::State_Selected) || hovered;
        painter->setFont(option.font);
        row->paintRow(*painter, option.rect, lit, m_hovered, m_pressed);
    }
    painter->restore();
}

OvProgreamListDispItem *OvProgramLibRowDelegate::rowAt(const QPoint &point, QRect *place) const
{
    QListWidgetItem *entry = m_list->itemAt(point);
    OvProgramListItemWidget *folder = m_page->folderOfEntry(entry);
    OvProgreamListDispItem *row = folder ? folder->rowOf(entry) : nullptr;
    if (row && place)
        *place = m_list->visualItemRect(entry);
    return row;
}

OvProgramListItemWidget *OvProgramLibRowDelegate::headAt(const QPoint &point) const
{
    QListWidgetItem *entry = m_list->itemAt(point);
    OvProgramListItemWidget *folder = m_page->folderOfEntry(entry);
    return folder && folder->outerEntry() == entry ? folder : nullptr;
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
    // The entries shown lit go dark, the hovered one lights; an entry whose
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
        m_list->viewport()->update(m_list->visualRect(m_list->model()->index(row, 0)));
}

void OvProgramLibRowDelegate::moveLitRow(int from, int to) const
{
    // The pointer mostly passes to a neighbouring entry: both repaint
    // through one update, and each update walks up to the window.
    if (from >= 0 && to >= 0) {
        const QRect both = m_list->visualRect(m_list->model()->index(from, 0)) |
                           m_list->visualRect(m_list->model()->index(to, 0));
        if (both.height() <= 2 * (OvProgreamListDispItem::rowHeight + OvProgramListItemWidget::headGap))
            return m_list->viewport()->update(both);
    }
    updateRow(from);
    updateRow(to);
}

void OvProgramLibRowDelegate::hoverAt(const QPoint &point)
{
    QRect place;
    const int row = rowAtPoint(point, &place);
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        repaintHoverSoon();
    }
    // A button lights only on a row already painted (so made); the entry
    // is looked up once for all the moves over it.
    if (row != m_hoveredShownRow) {
        forgetHoveredShown();
        m_hoveredShownRow = row;
        // The place found last is the row's.
        const Place *found = row >= 0 ? &m_places.at(m_lastPlace) : nullptr;
        if (found && found->folder) {
            if (found->head)
                m_hoveredHead = found->folder;
            else
                m_hoveredShown = found->folder->madeRowOf(m_list->item(row));
        }
    }
    if (m_hoveredHead) {
        const bool onArrow = OvProgramListItemWidget::arrowRect(place).contains(point);
        if (onArrow != m_arrowHovered) {
            m_arrowHovered = onArrow;
            if (!m_litOnScreen.contains(row))
                m_litOnScreen.append(row);
            repaintHoverSoon();
        }
        return setHovered(nullptr, QRect());
    }
    if (!m_hoveredShown)
        return setHovered(nullptr, QRect());
    setHovered(m_hoveredShown->buttonAt(place, point), place);
}

bool OvProgramLibRowDelegate::pressEvent(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (OvProgramListItemWidget *folder = headAt(mouse->pos()))
        return folder->headPressed(mouse->pos(), event->type() == QEvent::MouseButtonDblClick);
    QRect place;
    OvToolButton *button = buttonAt(mouse->pos(), &place);
    if (!button)
        return false;
    // As on a real button: the press is the button's alone.
    if (button->isEnabled()) {
        m_pressed = button;
        m_list->viewport()->update(place);
    }
    return true;
}

bool OvProgramLibRowDelegate::releaseEvent(QEvent *event)
{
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

bool OvProgramLibRowDelegate::contextMenuEvent(QEvent *event)
{
    auto *menuEvent = static_cast<QContextMenuEvent *>(event);
    QListWidgetItem *entry = m_list->itemAt(menuEvent->pos());
    OvProgramListItemWidget *folder = m_page->folderOfEntry(entry);
    if (!folder)
        return false;
    // The folder's commands on its head, the item commands on its rows.
    folder->runMenu(menuEvent->globalPos(), entry == folder->outerEntry());
    event->accept();
    return true;
}

bool OvProgramLibRowDelegate::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        hoverAt(mouse->pos());
        // A move with a button held goes on to the list and the page (it
        // may start a drag); without, it only lights what is under it.
        return mouse->buttons() == Qt::NoButton;
    }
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
    case QEvent::MouseButtonDblClick:
        return pressEvent(event);
    case QEvent::MouseButtonRelease:
        return releaseEvent(event);
    case QEvent::ContextMenu:
        return contextMenuEvent(event);
    default:
        return false;
    }
}

bool OvProgramLibRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (OvProgramListItemWidget *folder = headAt(event->pos())) {
        // The folder's name over its head.
        QToolTip::showText(event->globalPos(), folder->nameLabel()->toolTip(), view->viewport(), folder->headRect());
        return true;
    }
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

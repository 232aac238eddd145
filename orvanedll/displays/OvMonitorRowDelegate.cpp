#include "displays/OvMonitorRowDelegate.h"

#include "displays/OvKeptText.h"
#include "displays/OvMonitorEditPictures.h"
#include "widgets/OvButtonStyle.h"

#include <QEvent>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// The looks of a clicked label: the same colours and font as OvClickedLabel.
const QColor hoverBackground(0x2D, 0x44, 0x62);
const QColor selectedBackground(0x22, 0x3D, 0x5D);
constexpr int textPixels = 12;
constexpr int textIndent = 25;
constexpr int rowWidth = 144;
constexpr int rowHeight = 32;

// Every row shows the same three strips; they are read once.
const QImage &stripPicture(const char *name)
{
    static QHash<const char *, QImage> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.insert(name, QImage(QStringLiteral(":/monitoredit/Resources/monitoredit/") + QLatin1String(name)));
    return *found;
}

} // namespace

OvMonitorRowDelegate::OvMonitorRowDelegate(QListWidget *list, bool screens)
    : QStyledItemDelegate(list), m_list(list), m_screens(screens)
{
    OvMonitorEditPictures::load();
    list->setItemDelegate(this);
    list->setMouseTracking(true);
    list->viewport()->setMouseTracking(true);
    list->viewport()->installEventFilter(this);
}

QSize OvMonitorRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {rowWidth, rowHeight};
}

QRect OvMonitorRowDelegate::partRect(const QRect &row, Part part) const
{
    const int top = row.top() + (row.height() - 16) / 2;
    switch (part) {
    case DeleteButton:
        return {row.left() + row.width() - 30, top, 14, 14};
    case VisibilityButton:
        return m_screens ? QRect() : QRect(row.left() + 9, top, 16, 16);
    case RowBody:
        return row;
    case NoPart:
        break;
    }
    return {};
}

OvMonitorRowDelegate::Part OvMonitorRowDelegate::partAt(const QPoint &point, int *id) const
{
    const QModelIndex index = m_list->indexAt(point);
    if (id)
        *id = index.isValid() ? index.data(Qt::UserRole).toInt() : -1;
    if (!index.isValid())
        return NoPart;
    const QRect row = m_list->visualRect(index);
    for (Part part : {DeleteButton, VisibilityButton})
        if (partRect(row, part).contains(point))
            return part;
    return RowBody;
}

QString OvMonitorRowDelegate::partTip(const QModelIndex &index, Part part) const
{
    switch (part) {
    case DeleteButton:
        return m_screens ? tr("删除屏幕") : tr("删除显示口");
    case VisibilityButton:
        return index.data(VisibleRole).toBool() ? tr("显示口可视") : tr("显示口不可视");
    default:
        return index.data(Qt::ToolTipRole).toString();
    }
}

void OvMonitorRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect row = option.rect;
    const bool selected = index.data(SelectedRole).toBool();
    painter->save();
    if (selected)
        painter->fillRect(row, selectedBackground);
    else if (index == m_hovered)
        painter->fillRect(row, hoverBackground);
    QFont font = option.font;
    font.setPixelSize(textPixels);
    painter->setFont(font);
    painter->setPen(Qt::white);
    // The name ends before the delete button, however long it is.
    const QRect text = row.adjusted(textIndent, 0, -(row.right() - partRect(row, DeleteButton).left() + 1), 0);
    const QStaticText &name = OvKeptText::elided(index.data(Qt::DisplayRole).toString(), font, text.width()).text;
    painter->drawStaticText(QPointF(text.left(), text.top() + (text.height() - name.size().height()) / 2), name);
    if (!m_screens)
        paintButton(painter, index, row, VisibilityButton);
    paintButton(painter, index, row, DeleteButton);
    painter->restore();
}

void OvMonitorRowDelegate::paintButton(QPainter *painter, const QModelIndex &index, const QRect &row, Part part) const
{
    using namespace OvUILIB;
    int state = 0;
    if (m_pressed == index && m_pressedPart == part)
        state |= m_hovered == index && m_hoveredPart == part ? StatePressed | StateHovered : 0;
    else if (m_hovered == index && m_hoveredPart == part && !m_pressed.isValid())
        state |= StateHovered;
    const QRect place = partRect(row, part);
    if (part == DeleteButton) {
        drawStateImage(*painter, state, place, stripPicture("btn_deleteping_dis_nor_hot_pre.png"), ImageDrawer());
        return;
    }
    const bool visible = index.data(VisibleRole).toBool();
    if (visible)
        state |= StateChecked;
    drawStateImage(*painter, state, place,
                   stripPicture(visible ? "btn_kejian_dis_nor_hot_press.png" : "btn_kejian2_dis_nor_hot_press.png"),
                   ImageDrawer());
}

bool OvMonitorRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = partTip(index, partAt(event->pos()));
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view->viewport(), partRect(option.rect, partAt(event->pos())));
    return true;
}

bool OvMonitorRowDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && mouseEvent(event))
        return true;
    return QStyledItemDelegate::eventFilter(watched, event);
}

void OvMonitorRowDelegate::setHover(const QModelIndex &index, Part part)
{
    if (index == m_hovered && part == m_hoveredPart)
        return;
    const QModelIndex before = m_hovered;
    m_hovered = index;
    m_hoveredPart = index.isValid() ? part : NoPart;
    if (before.isValid())
        m_list->viewport()->update(m_list->visualRect(before));
    if (index.isValid())
        m_list->viewport()->update(m_list->visualRect(index));
}

// A press on a button is the button's: it neither selects the row nor
// starts a drag. A release over the pressed part clicks it; the body of a
// row is clicked by any release over it, as a clicked label is.
bool OvMonitorRowDelegate::mouseEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent *>(event)->pos();
        setHover(m_list->indexAt(point), partAt(point));
        return m_pressed.isValid() && m_pressedPart != RowBody;
    }
    case QEvent::Leave:
        setHover({}, NoPart);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_list->indexAt(mouse->pos());
        const Part part = partAt(mouse->pos());
        setHover(index, part);
        if (mouse->button() != Qt::LeftButton || (part != DeleteButton && part != VisibilityButton))
            return false;
        m_pressed = index;
        m_pressedPart = part;
        m_list->viewport()->update(m_list->visualRect(index));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        int id = -1;
        const QModelIndex index = m_list->indexAt(mouse->pos());
        const Part part = partAt(mouse->pos(), &id);
        const QPersistentModelIndex pressed = m_pressed;
        const Part pressedPart = m_pressedPart;
        m_pressed = QPersistentModelIndex();
        m_pressedPart = NoPart;
        if (pressed.isValid())
            m_list->viewport()->update(m_list->visualRect(pressed));
        if (pressed.isValid()) {
            const bool click = mouse->button() == Qt::LeftButton && pressed == index && pressedPart == part;
            if (click && part == DeleteButton)
                emit deleteClicked(id);
            else if (click)
                emit visibilityClicked(id);
            return true;
        }
        if (part == RowBody)
            emit rowClicked(id);
        return false;
    }
    default:
        return false;
    }
}

// Its meta-object code stays with it, so that programs linking the output
// manager alone do not pull in the editor and the widgets it needs.
#include "moc_OvMonitorRowDelegate.cpp"

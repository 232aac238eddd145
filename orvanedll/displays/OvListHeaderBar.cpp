#include "displays/OvListHeaderBar.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The bar's parts, placed as its row of widgets used to be: the picture in
// a 22-wide cell at the left, 14 x 14 buttons at the right, 5 apart.
constexpr int leftMargin = 6;
constexpr int rightMargin = 16;
constexpr int spacing = 5;
constexpr int pictureCell = 22;
constexpr int pictureSize = 16;
constexpr int buttonSize = 14;

} // namespace

OvListHeaderBar::OvListHeaderBar(QWidget *parent, const QString &name) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(barHeight);
    setMouseTracking(true);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    reserveRoom();
}

void OvListHeaderBar::setTitle(QLabel *title)
{
    static_cast<QHBoxLayout *>(layout())->addWidget(title, 1);
}

void OvListHeaderBar::setPicture(const QPixmap &picture)
{
    // Scaled once, the way a push button's icon draws it.
    m_picture = QIcon(picture).pixmap(QSize(pictureSize, pictureSize));
    update();
}

void OvListHeaderBar::addButton(const QString &name, const QImage &strip)
{
    m_buttons.append({name, strip});
    reserveRoom();
    update();
}

void OvListHeaderBar::setButtonStrip(const QString &name, const QImage &strip)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    m_buttons[index].strip = strip;
    update(rectAt(index));
}

QStringList OvListHeaderBar::buttonNames() const
{
    QStringList names;
    for (const Button &button : m_buttons)
        names << button.name;
    return names;
}

QRect OvListHeaderBar::buttonRect(const QString &name) const
{
    const int index = indexOf(name);
    return index < 0 ? QRect() : rectAt(index);
}

void OvListHeaderBar::click(const QString &name)
{
    if (hasButton(name) && isEnabled())
        emit clicked(name);
}

int OvListHeaderBar::indexOf(const QString &name) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].name == name)
            return i;
    return -1;
}

QRect OvListHeaderBar::rectAt(int index) const
{
    const int fromRight = m_buttons.size() - index;
    const int x = width() - rightMargin - fromRight * buttonSize - (fromRight - 1) * spacing;
    return QRect(x, (height() - buttonSize) / 2, buttonSize, buttonSize);
}

int OvListHeaderBar::buttonAt(const QPoint &point) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (rectAt(i).contains(point))
            return i;
    return -1;
}

int OvListHeaderBar::stateOf(int index) const
{
    int state = 0;
    if (!isEnabled())
        state |= OvUILIB::StateDisabled;
    if (index == m_hovered)
        state |= OvUILIB::StateHovered;
    if (index == m_pressed && index == m_hovered)
        state |= OvUILIB::StatePressed;
    return state;
}

// The title keeps the room between the picture and the buttons.
void OvListHeaderBar::reserveRoom()
{
    const int buttons = m_buttons.size() * (buttonSize + spacing);
    layout()->setContentsMargins(leftMargin + pictureCell + spacing, 0, rightMargin + buttons, 0);
}

void OvListHeaderBar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_picture.isNull()) {
        const QRect cell(leftMargin, 0, pictureCell, height());
        QRect place(QPoint(), m_picture.size() / m_picture.devicePixelRatio());
        place.moveCenter(cell.center());
        painter.drawPixmap(place, m_picture);
    }
    for (int i = 0; i < m_buttons.size(); ++i)
        OvUILIB::drawStateImage(painter, stateOf(i), rectAt(i), m_buttons[i].strip, OvUILIB::ImageDrawer());
}

void OvListHeaderBar::setHovered(int index)
{
    if (index == m_hovered)
        return;
    if (m_hovered >= 0)
        update(rectAt(m_hovered));
    m_hovered = index;
    if (m_hovered >= 0)
        update(rectAt(m_hovered));
}

void OvListHeaderBar::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(buttonAt(event->pos()));
    QFrame::mouseMoveEvent(event);
}

void OvListHeaderBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    setHovered(buttonAt(event->pos()));
    m_pressed = m_hovered;
    if (m_pressed >= 0)
        update(rectAt(m_pressed));
    event->accept();
}

void OvListHeaderBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    const int pressed = m_pressed;
    m_pressed = -1;
    update(rectAt(pressed));
    // A press dragged off its button clicks nothing, as with a push button.
    if (buttonAt(event->pos()) == pressed)
        click(m_buttons[pressed].name);
    event->accept();
}

void OvListHeaderBar::leaveEvent(QEvent *event)
{
    setHovered(-1);
    QFrame::leaveEvent(event);
}

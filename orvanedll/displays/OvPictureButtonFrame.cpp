#include "displays/OvPictureButtonFrame.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QToolTip>

namespace {

// A fixed place in a row that the row's spacing counts as it would a
// widget of that size; a plain spacer gets no spacing beside it.
class FixedPlace : public QSpacerItem
{
public:
    explicit FixedPlace(const QSize &size)
        : QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed)
    {
    }
    bool isEmpty() const override { return false; }
};

} // namespace

QSpacerItem *OvPictureButtonFrame::fixedPlace(const QSize &size)
{
    return new FixedPlace(size);
}

OvPictureButtonFrame::OvPictureButtonFrame(QWidget *parent, const QString &name) : QFrame(parent)
{
    setObjectName(name);
    setMouseTracking(true);
}

QSpacerItem *OvPictureButtonFrame::addButton(const QString &name, const QSize &size)
{
    QSpacerItem *place = fixedPlace(size);
    m_buttons.append({name, size, place, QImage(), QString()});
    return place;
}

void OvPictureButtonFrame::setButtonStrip(const QString &name, const QImage &strip)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    m_buttons[index].strip = strip;
    update(rectAt(index));
}

void OvPictureButtonFrame::setButtonToolTip(const QString &name, const QString &tip)
{
    const int index = indexOf(name);
    if (index >= 0)
        m_buttons[index].toolTip = tip;
}

QStringList OvPictureButtonFrame::buttonNames() const
{
    QStringList names;
    for (const Button &button : m_buttons)
        names << button.name;
    return names;
}

QString OvPictureButtonFrame::buttonToolTip(const QString &name) const
{
    const int index = indexOf(name);
    return index < 0 ? QString() : m_buttons[index].toolTip;
}

QRect OvPictureButtonFrame::buttonRect(const QString &name) const
{
    const int index = indexOf(name);
    return index < 0 ? QRect() : rectAt(index);
}

void OvPictureButtonFrame::click(const QString &name)
{
    if (hasButton(name) && isEnabled())
        emit clicked(name);
}

int OvPictureButtonFrame::indexOf(const QString &name) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].name == name)
            return i;
    return -1;
}

// Centred in its place, as a fixed-size widget in a row is.
QRect OvPictureButtonFrame::rectAt(int index) const
{
    const Button &button = m_buttons[index];
    const QRect place = button.place->geometry();
    return QRect(QPoint(place.x() + (place.width() - button.size.width()) / 2,
                        place.y() + (place.height() - button.size.height()) / 2),
                 button.size);
}

int OvPictureButtonFrame::buttonAt(const QPoint &point) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (rectAt(i).contains(point))
            return i;
    return -1;
}

int OvPictureButtonFrame::stateOf(int index) const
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

void OvPictureButtonFrame::setHovered(int index)
{
    if (index == m_hovered)
        return;
    if (m_hovered >= 0)
        update(rectAt(m_hovered));
    m_hovered = index;
    if (m_hovered >= 0)
        update(rectAt(m_hovered));
}

bool OvPictureButtonFrame::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QFrame::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int index = buttonAt(help->pos());
    if (index < 0 || m_buttons[index].toolTip.isEmpty())
        return QFrame::event(event);
    QToolTip::showText(help->globalPos(), m_buttons[index].toolTip, this, rectAt(index));
    return true;
}

void OvPictureButtonFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < m_buttons.size(); ++i)
        OvUILIB::drawStateImage(painter, stateOf(i), rectAt(i), m_buttons[i].strip, OvUILIB::ImageDrawer());
}

void OvPictureButtonFrame::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(buttonAt(event->pos()));
    QFrame::mouseMoveEvent(event);
}

void OvPictureButtonFrame::mousePressEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? buttonAt(event->pos()) : -1;
    if (index < 0) {
        QFrame::mousePressEvent(event);
        return;
    }
    setHovered(index);
    m_pressed = index;
    update(rectAt(index));
    event->accept();
}

void OvPictureButtonFrame::mouseReleaseEvent(QMouseEvent *event)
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

void OvPictureButtonFrame::leaveEvent(QEvent *event)
{
    setHovered(-1);
    QFrame::leaveEvent(event);
}

#include "widgets/OvPictureButtonFrame.h"

#include "widgets/OvPictureButtonAccessible.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <algorithm>

#include <QAccessible>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QToolTip>

namespace OvUILIB {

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

OvPictureButtonFrame::OvPictureButtonFrame(QWidget *parent, const QString &name, int frameStyle)
    : OvKeptFrame(parent, frameStyle)
{
    setObjectName(name);
    setMouseTracking(true);
    OvPictureButtonAccessible::install();
}

QSpacerItem *OvPictureButtonFrame::addButton(const QString &name, const QSize &size)
{
    QSpacerItem *place = fixedPlace(size);
    m_buttons.append({name, size, place, QImage(), QString(), true, QImage(), false, false});
    setFocusPolicy(Qt::TabFocus);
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

void OvPictureButtonFrame::setButtonCheckable(const QString &name, const QImage &checkedStrip)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    m_buttons[index].checkable = true;
    m_buttons[index].checkedStrip = checkedStrip;
    update(rectAt(index));
}

bool OvPictureButtonFrame::isButtonCheckable(const QString &name) const
{
    const int index = indexOf(name);
    return index >= 0 && m_buttons[index].checkable;
}

void OvPictureButtonFrame::setButtonChecked(const QString &name, bool checked)
{
    const int index = indexOf(name);
    if (index < 0 || !m_buttons[index].checkable || m_buttons[index].checked == checked)
        return;
    m_buttons[index].checked = checked;
    update(rectAt(index));
    emit toggled(name, checked);
}

bool OvPictureButtonFrame::isButtonChecked(const QString &name) const
{
    const int index = indexOf(name);
    return index >= 0 && m_buttons[index].checked;
}

void OvPictureButtonFrame::setButtonTabStop(const QString &name, bool tabStop)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    m_buttons[index].tabStop = tabStop;
    const bool any = std::any_of(m_buttons.cbegin(), m_buttons.cend(), [](const Button &b) { return b.tabStop; });
    setFocusPolicy(any ? Qt::TabFocus : Qt::NoFocus);
}

bool OvPictureButtonFrame::isButtonTabStop(const QString &name) const
{
    const int index = indexOf(name);
    return index >= 0 && m_buttons[index].tabStop;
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
    const int index = indexOf(name);
    if (index < 0 || !isEnabled())
        return;
    if (m_buttons[index].checkable)
        setButtonChecked(name, !m_buttons[index].checked);
    emit clicked(name);
}

QString OvPictureButtonFrame::focusedButton() const
{
    return hasFocus() && m_focused >= 0 ? m_buttons[m_focused].name : QString();
}

void OvPictureButtonFrame::focusButton(const QString &name, Qt::FocusReason reason)
{
    const int index = indexOf(name);
    if (index < 0 || !m_buttons[index].tabStop)
        return;
    setFocus(reason);
    if (hasFocus())
        setFocused(index);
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
    if (m_buttons[index].checked)
        state |= OvUILIB::StateChecked;
    if (index == m_hovered)
        state |= OvUILIB::StateHovered;
    if ((index == m_pressed && index == m_hovered) || index == m_keyPressed)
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
    QPainter painter(this);
    drawKeptFrame(painter);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const Button &button = m_buttons[i];
        OvUILIB::drawStateImage(painter, stateOf(i), rectAt(i), button.checked ? button.checkedStrip : button.strip,
                                OvUILIB::ImageDrawer());
    }
    paintFocus(painter);
}

// As a push button draws its focus: the style's focus frame in the
// button's focus rectangle, only while the keyboard put the focus there.
void OvPictureButtonFrame::paintFocus(QPainter &painter) const
{
    if (!hasFocus() || !m_keyboardFocus || m_focused < 0)
        return;
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = rectAt(m_focused);
    button.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(button);
    frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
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

int OvPictureButtonFrame::tabStopAfter(int from, bool next) const
{
    const int step = next ? 1 : -1;
    for (int i = from + step; i >= 0 && i < m_buttons.size(); i += step)
        if (m_buttons[i].tabStop)
            return i;
    return -1;
}

void OvPictureButtonFrame::setFocused(int index)
{
    if (m_focused >= 0)
        update(rectAt(m_focused).adjusted(-2, -2, 2, 2));
    m_focused = index;
    if (m_focused >= 0)
        update(rectAt(m_focused).adjusted(-2, -2, 2, 2));
    notifyFocus();
}

// Tells assistive tools which button the keyboard moved to.
void OvPictureButtonFrame::notifyFocus() const
{
    if (!QAccessible::isActive() || !hasFocus() || m_focused < 0)
        return;
    auto *face = dynamic_cast<OvPictureButtonAccessible *>(
        QAccessible::queryAccessibleInterface(const_cast<OvPictureButtonFrame *>(this)));
    if (QAccessibleInterface *button = face ? face->buttonChild(m_buttons[m_focused].name) : nullptr) {
        QAccessibleEvent event(button, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// Tab steps through the buttons while the frame itself has focus; from the
// last (or the first, backwards) it leaves the frame as a widget would.
// Tab from a child widget passes through here too and moves on as usual.
bool OvPictureButtonFrame::focusNextPrevChild(bool next)
{
    if (hasFocus() && m_keyPressed < 0) {
        const int index = tabStopAfter(m_focused, next);
        if (index >= 0) {
            setFocused(index);
            return true;
        }
    }
    return QFrame::focusNextPrevChild(next);
}

void OvPictureButtonFrame::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason)
        setFocused(tabStopAfter(-1, true));
    else if (reason == Qt::BacktabFocusReason)
        setFocused(tabStopAfter(m_buttons.size(), false));
    else if (m_focused < 0 || !m_buttons[m_focused].tabStop)
        setFocused(tabStopAfter(-1, true));
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        m_keyboardFocus = true;
    else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keyboardFocus = false;
    QFrame::focusInEvent(event);
}

void OvPictureButtonFrame::focusOutEvent(QFocusEvent *event)
{
    // A button held down with Space comes up without clicking, as a push
    // button's does; a popup taking the focus for a moment leaves it down.
    if (event->reason() != Qt::PopupFocusReason)
        releaseKey(false);
    if (m_focused >= 0)
        update(rectAt(m_focused).adjusted(-2, -2, 2, 2));
    QFrame::focusOutEvent(event);
}

void OvPictureButtonFrame::keyPressEvent(QKeyEvent *event)
{
    if (m_focused < 0 || !isEnabled()) {
        QFrame::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            m_keyPressed = m_focused;
            update(rectAt(m_focused));
        }
        event->accept();
        return;
    case Qt::Key_Escape:
        // Escape lets a held button up without its click.
        if (m_keyPressed >= 0) {
            releaseKey(false);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Push buttons in a dialog are default buttons and click on Enter;
        // elsewhere they leave Enter to their parents.
        if (qobject_cast<QDialog *>(window())) {
            click(m_buttons[m_focused].name);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

void OvPictureButtonFrame::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && m_keyPressed >= 0) {
        if (!event->isAutoRepeat())
            releaseKey(true);
        event->accept();
        return;
    }
    QFrame::keyReleaseEvent(event);
}

void OvPictureButtonFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        releaseKey(false);
    OvKeptFrame::changeEvent(event);
}

void OvPictureButtonFrame::releaseKey(bool clicks)
{
    if (m_keyPressed < 0)
        return;
    const int pressed = m_keyPressed;
    m_keyPressed = -1;
    update(rectAt(pressed));
    if (clicks)
        click(m_buttons[pressed].name);
}

} // namespace OvUILIB

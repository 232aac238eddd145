#include "widgets/OvPictureButtonAccessibleButton.h"

#include "widgets/OvPictureButtonFrame.h"

namespace OvUILIB {

OvPictureButtonAccessibleButton::OvPictureButtonAccessibleButton(OvPictureButtonFrame *frame, const QString &name)
    : m_frame(frame), m_name(name)
{
}

bool OvPictureButtonAccessibleButton::isValid() const
{
    return m_frame && m_frame->hasButton(m_name);
}

QWindow *OvPictureButtonAccessibleButton::window() const
{
    return m_frame ? m_frame->window()->windowHandle() : nullptr;
}

QAccessibleInterface *OvPictureButtonAccessibleButton::parent() const
{
    return m_frame ? QAccessible::queryAccessibleInterface(m_frame.data()) : nullptr;
}

QString OvPictureButtonAccessibleButton::text(QAccessible::Text t) const
{
    if (!m_frame || (t != QAccessible::Name && t != QAccessible::Description))
        return {};
    return m_frame->buttonToolTip(m_name);
}

QRect OvPictureButtonAccessibleButton::rect() const
{
    if (!m_frame)
        return {};
    const QRect local = m_frame->buttonRect(m_name);
    return QRect(m_frame->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State OvPictureButtonAccessibleButton::state() const
{
    QAccessible::State state;
    if (!m_frame) {
        state.invalid = true;
        return state;
    }
    state.disabled = !m_frame->isEnabled();
    state.invisible = !m_frame->isVisible();
    state.focusable = m_frame->isButtonTabStop(m_name);
    state.focused = m_frame->focusedButton() == m_name;
    state.checkable = m_frame->isButtonCheckable(m_name);
    state.checked = m_frame->isButtonChecked(m_name);
    return state;
}

void *OvPictureButtonAccessibleButton::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

// A checkable button offers a toggle, as Qt's face of a checkable push
// button does; either is a click.
QStringList OvPictureButtonAccessibleButton::actionNames() const
{
    return {m_frame && m_frame->isButtonCheckable(m_name) ? toggleAction() : pressAction()};
}

void OvPictureButtonAccessibleButton::doAction(const QString &actionName)
{
    if (m_frame && actionNames().contains(actionName))
        m_frame->click(m_name);
}

} // namespace OvUILIB

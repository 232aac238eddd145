#include "displays/OvPaintedPartAccessible.h"

#include "displays/OvPaintedFieldRow.h"
#include "stage/OvParamField.h"

#include <QSpinBox>

OvPaintedPartAccessible::OvPaintedPartAccessible(OvPaintedFieldRow *row, const QString &name, bool field)
    : m_row(row), m_name(name), m_field(field)
{
}

bool OvPaintedPartAccessible::isValid() const
{
    return m_row && (m_field ? m_row->field(m_name) != nullptr : m_row->textNames().contains(m_name));
}

QWindow *OvPaintedPartAccessible::window() const
{
    return m_row ? m_row->window()->windowHandle() : nullptr;
}

QAccessibleInterface *OvPaintedPartAccessible::parent() const
{
    return m_row ? QAccessible::queryAccessibleInterface(m_row.data()) : nullptr;
}

QString OvPaintedPartAccessible::text(QAccessible::Text t) const
{
    if (!m_row)
        return {};
    if (t == QAccessible::Name)
        return m_field ? m_row->fieldLabel(m_name) : m_row->text(m_name);
    if (t == QAccessible::Value && m_field)
        return QString::number(m_row->field(m_name)->value());
    return {};
}

QRect OvPaintedPartAccessible::rect() const
{
    if (!m_row)
        return {};
    const QRect local = m_field ? m_row->fieldRect(m_name) : m_row->textRect(m_name);
    return QRect(m_row->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State OvPaintedPartAccessible::state() const
{
    QAccessible::State state;
    if (!m_row) {
        state.invalid = true;
        return state;
    }
    state.disabled = !m_row->isEnabled();
    state.invisible = !m_row->isVisible();
    state.focusable = m_field;
    state.editable = m_field;
    return state;
}

void *OvPaintedPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!m_field)
        return nullptr;
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QVariant OvPaintedPartAccessible::currentValue() const
{
    return m_row && m_field ? QVariant(m_row->field(m_name)->value()) : QVariant();
}

// As a spin box takes a value from an assistive tool: as if typed.
void OvPaintedPartAccessible::setCurrentValue(const QVariant &value)
{
    if (m_row && m_field && m_row->isEnabled())
        m_row->field(m_name)->setValue(value.toInt());
}

QVariant OvPaintedPartAccessible::maximumValue() const
{
    return m_row && m_field ? QVariant(m_row->field(m_name)->maximum()) : QVariant();
}

QVariant OvPaintedPartAccessible::minimumValue() const
{
    return m_row && m_field ? QVariant(m_row->field(m_name)->minimum()) : QVariant();
}

QStringList OvPaintedPartAccessible::actionNames() const
{
    return {setFocusAction()};
}

void OvPaintedPartAccessible::doAction(const QString &actionName)
{
    if (m_row && m_field && actionName == setFocusAction() && m_row->isEnabled())
        m_row->editor(m_name)->setFocus(Qt::OtherFocusReason);
}

#include "widgets/OvPictureButtonAccessible.h"

#include "widgets/OvPictureButtonAccessibleButton.h"
#include "widgets/OvPictureButtonFrame.h"

namespace OvUILIB {

namespace {

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String(OvPictureButtonFrame::staticMetaObject.className()))
        return nullptr;
    return new OvPictureButtonAccessible(static_cast<OvPictureButtonFrame *>(object));
}

} // namespace

OvPictureButtonAccessible::OvPictureButtonAccessible(OvPictureButtonFrame *frame)
    : QAccessibleWidget(frame, QAccessible::Grouping)
{
}

OvPictureButtonAccessible::~OvPictureButtonAccessible()
{
    for (const QAccessible::Id id : m_buttonIds)
        QAccessible::deleteAccessibleInterface(id);
}

void OvPictureButtonAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed)
}

OvPictureButtonFrame *OvPictureButtonAccessible::frame() const
{
    return static_cast<OvPictureButtonFrame *>(widget());
}

int OvPictureButtonAccessible::widgetChildCount() const
{
    return QAccessibleWidget::childCount();
}

const QVector<QAccessible::Id> &OvPictureButtonAccessible::buttonIds() const
{
    // Buttons are only ever added, so the ones made after the first ask
    // join at the end.
    const QStringList names = frame()->buttonNames();
    while (m_buttonIds.size() < names.size())
        m_buttonIds << QAccessible::registerAccessibleInterface(
            new OvPictureButtonAccessibleButton(frame(), names.at(m_buttonIds.size())));
    return m_buttonIds;
}

int OvPictureButtonAccessible::childCount() const
{
    return widgetChildCount() + buttonIds().size();
}

QAccessibleInterface *OvPictureButtonAccessible::child(int index) const
{
    const int widgets = widgetChildCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const int button = index - widgets;
    return button < buttonIds().size() ? QAccessible::accessibleInterface(buttonIds().at(button)) : nullptr;
}

int OvPictureButtonAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const int button = buttonIds().indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)));
    return button >= 0 ? widgetChildCount() + button : QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface *OvPictureButtonAccessible::childAt(int x, int y) const
{
    const QPoint local = frame()->mapFromGlobal(QPoint(x, y));
    const QStringList names = frame()->buttonNames();
    for (int i = 0; i < names.size(); ++i)
        if (frame()->buttonRect(names.at(i)).contains(local))
            return child(widgetChildCount() + i);
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface *OvPictureButtonAccessible::focusChild() const
{
    const QString focused = frame()->focusedButton();
    return focused.isEmpty() ? QAccessibleWidget::focusChild() : buttonChild(focused);
}

QAccessibleInterface *OvPictureButtonAccessible::buttonChild(const QString &name) const
{
    const int button = frame()->buttonNames().indexOf(name);
    return button < 0 ? nullptr : child(widgetChildCount() + button);
}

} // namespace OvUILIB

#include "displays/OvPaintedFieldRowAccessible.h"

#include "displays/OvPaintedFieldRow.h"
#include "displays/OvPaintedPartAccessible.h"

namespace {

QAccessibleInterface *makeRowInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("OvPaintedFieldRow"))
        return nullptr;
    return new OvPaintedFieldRowAccessible(static_cast<OvPaintedFieldRow *>(object));
}

} // namespace

OvPaintedFieldRowAccessible::OvPaintedFieldRowAccessible(OvPaintedFieldRow *row) : OvUILIB::OvPictureButtonAccessible(row) {}

OvPaintedFieldRowAccessible::~OvPaintedFieldRowAccessible()
{
    for (const QAccessible::Id id : qAsConst(m_partIds))
        QAccessible::deleteAccessibleInterface(id);
}

void OvPaintedFieldRowAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(makeRowInterface);
        return true;
    }();
    Q_UNUSED(installed)
}

OvPaintedFieldRow *OvPaintedFieldRowAccessible::row() const
{
    return static_cast<OvPaintedFieldRow *>(widget());
}

QStringList OvPaintedFieldRowAccessible::partNames() const
{
    QStringList names = row()->textNames();
    for (const QString &field : row()->fieldNames())
        if (!row()->madeEditor(field))
            names << field;
    return names;
}

QAccessibleInterface *OvPaintedFieldRowAccessible::part(const QString &name) const
{
    auto id = m_partIds.constFind(name);
    if (id == m_partIds.constEnd())
        id = m_partIds.insert(name, QAccessible::registerAccessibleInterface(new OvPaintedPartAccessible(
                                        row(), name, row()->field(name) != nullptr)));
    return QAccessible::accessibleInterface(*id);
}

// After the widgets and the buttons, so the buttons keep their places.
int OvPaintedFieldRowAccessible::childCount() const
{
    return OvUILIB::OvPictureButtonAccessible::childCount() + partNames().size();
}

QAccessibleInterface *OvPaintedFieldRowAccessible::child(int index) const
{
    const int before = OvUILIB::OvPictureButtonAccessible::childCount();
    if (index < before)
        return OvUILIB::OvPictureButtonAccessible::child(index);
    const QStringList names = partNames();
    return index - before < names.size() ? part(names.at(index - before)) : nullptr;
}

int OvPaintedFieldRowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QStringList names = partNames();
    for (int i = 0; i < names.size(); ++i)
        if (m_partIds.contains(names.at(i)) && part(names.at(i)) == child)
            return OvUILIB::OvPictureButtonAccessible::childCount() + i;
    return OvUILIB::OvPictureButtonAccessible::indexOfChild(child);
}

QAccessibleInterface *OvPaintedFieldRowAccessible::childAt(int x, int y) const
{
    for (const QString &name : partNames())
        if (QAccessibleInterface *face = part(name); face->rect().contains(x, y))
            return face;
    return OvUILIB::OvPictureButtonAccessible::childAt(x, y);
}

QAccessibleInterface *OvPaintedFieldRowAccessible::partChild(const QString &name) const
{
    return partNames().contains(name) ? part(name) : nullptr;
}

#pragma once
// The accessible face of an OvPaintedFieldRow: its widget children and its
// painted buttons, then one child per painted text and per field whose spin
// box is not made yet (OvPaintedPartAccessible).
#include "widgets/OvPictureButtonAccessible.h"

#include <QHash>

class OvPaintedFieldRow;

class OvPaintedFieldRowAccessible : public OvUILIB::OvPictureButtonAccessible
{
public:
    explicit OvPaintedFieldRowAccessible(OvPaintedFieldRow *row);
    ~OvPaintedFieldRowAccessible() override;

    // Installs the factory that gives every row this interface, once.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The child that stands for the named text or unmade field, or null.
    QAccessibleInterface *partChild(const QString &name) const;

private:
    OvPaintedFieldRow *row() const;
    // The texts and the fields without a spin box, in the row's order.
    QStringList partNames() const;
    QAccessibleInterface *part(const QString &name) const;

    mutable QHash<QString, QAccessible::Id> m_partIds;
};

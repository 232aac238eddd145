#pragma once
// One painted text or field of an OvPaintedFieldRow as assistive tools see
// it: a text as static text; a field whose spin box is not made yet as a
// spin box, named by the row's texts before it, with its value and range,
// whose value can be set and which takes the focus (its spin box is then
// made and stands for it as a widget).
#include "widgets/OvAccessibleLeaf.h"

#include <QAccessibleInterface>
#include <QPointer>

class OvPaintedFieldRow;

class OvPaintedPartAccessible : public OvUILIB::OvAccessibleLeaf,
                                public QAccessibleValueInterface,
                                public QAccessibleActionInterface
{
public:
    OvPaintedPartAccessible(OvPaintedFieldRow *row, const QString &name, bool field);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return m_field ? QAccessible::SpinBox : QAccessible::StaticText; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<OvPaintedFieldRow> m_row;
    QString m_name;
    bool m_field;
};

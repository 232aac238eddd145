#pragma once
// One painted text or field of an OvPaintedFieldRow as assistive tools see
// it: a text as static text; a field whose spin box is not made yet as a
// spin box, named by the row's texts before it, with its value and range,
// whose value can be set and which takes the focus (its spin box is then
// made and stands for it as a widget).
#include <QAccessibleInterface>
#include <QPointer>

class OvPaintedFieldRow;

class OvPaintedPartAccessible : public QAccessibleInterface,
                                public QAccessibleValueInterface,
                                public QAccessibleActionInterface
{
public:
    OvPaintedPartAccessible(OvPaintedFieldRow *row, const QString &name, bool field);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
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

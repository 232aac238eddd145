#pragma once
// The accessible face of an OvPictureButtonFrame: the frame as a widget,
// with one push button child per painted button after its widget children,
// so a screen reader finds each button by its tool tip and can press it.
#include <QAccessibleWidget>
#include <QVector>

namespace OvUILIB {

class OvPictureButtonFrame;

class OvPictureButtonAccessible : public QAccessibleWidget
{
public:
    explicit OvPictureButtonAccessible(OvPictureButtonFrame *frame);
    ~OvPictureButtonAccessible() override;

    // Installs the factory that gives every frame this interface, once.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The child that stands for the named button, or null.
    QAccessibleInterface *buttonChild(const QString &name) const;

private:
    OvPictureButtonFrame *frame() const;
    int widgetChildCount() const;
    // The button children, made when asked for and kept in the
    // accessibility cache until this interface goes.
    const QVector<QAccessible::Id> &buttonIds() const;

    mutable QVector<QAccessible::Id> m_buttonIds;
};

} // namespace OvUILIB
